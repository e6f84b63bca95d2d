#include "platform/ik/two_bone_ik.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace platform {
namespace {

constexpr float kEpsilon = 1e-6f;

/// Shortest-arc rotation turning direction `from` onto `to`.
Quat FromToRotation(Vec3 from, Vec3 to) {
  from = glm::normalize(from);
  to = glm::normalize(to);
  float d = glm::dot(from, to);
  // The half-angle form below stays exact for tiny turns, so there is no dead
  // zone near identity: a limb follows its handle however little it moves.
  if (d <= -1 + kEpsilon) {
    Vec3 axis = glm::cross(from, Vec3(1, 0, 0));
    if (glm::dot(axis, axis) < kEpsilon) axis = glm::cross(from, Vec3(0, 1, 0));
    return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
  }
  Vec3 axis = glm::cross(from, to);
  return glm::normalize(Quat(1 + d, axis.x, axis.y, axis.z));
}

Vec3 AnyPerpendicular(Vec3 v) {
  Vec3 p = glm::cross(v, Vec3(0, 0, 1));
  if (glm::dot(p, p) < kEpsilon) p = glm::cross(v, Vec3(0, 1, 0));
  return glm::normalize(p);
}

/// The part of `v` across `axis` (a unit vector), normalized; zero when `v`
/// runs along the axis.
Vec3 Across(Vec3 v, Vec3 axis) {
  Vec3 p = v - axis * glm::dot(v, axis);
  float len = glm::length(p);
  return len > kEpsilon ? p / len : Vec3(0);
}

/// Keeps a transform's world placement across a solve when it hangs below
/// the bones being turned.
struct Pinned {
  Transform* transform = nullptr;
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  Pinned(Transform* t, const Transform& limbRoot) {
    if (!t || !t->IsChildOf(limbRoot)) return;
    transform = t;
    position = t->position();
    rotation = t->rotation();
  }
  void Restore() const {
    if (!transform) return;
    transform->SetPosition(position);
    transform->SetRotation(rotation);
  }
};

}  // namespace

void TwoBoneIK::Reflect(TypeBuilder<TwoBoneIK>& t) {
  t.Base<Behaviour>();
  t.Field("root", &TwoBoneIK::root);
  t.Field("middle", &TwoBoneIK::middle);
  t.Field("end", &TwoBoneIK::end);
  t.Field("target", &TwoBoneIK::target);
  t.Field("hint", &TwoBoneIK::hint);
  t.Field("weight", &TwoBoneIK::weight);
}

void TwoBoneIK::OnEnable() { IKSystem::Of(gameObject().scene().engine()).Add(*this); }

void TwoBoneIK::OnDisable() {
  // No lookup that adds: during engine shutdown the system may be gone.
  if (auto* system = gameObject().scene().engine().GetSystem<IKSystem>()) system->Remove(*this);
}

void IKSystem::Add(TwoBoneIK& limb) {
  const Ref<TwoBoneIK> ref(&limb);
  if (std::find(limbs_.begin(), limbs_.end(), ref) == limbs_.end()) limbs_.push_back(ref);
}

void IKSystem::Remove(TwoBoneIK& limb) {
  auto it = std::find(limbs_.begin(), limbs_.end(), Ref<TwoBoneIK>(&limb));
  if (it != limbs_.end()) limbs_.erase(it);
}

void TwoBoneIK::Solve() {
  Transform* r = root.Get();
  Transform* m = middle.Get();
  Transform* e = end.Get();
  Transform* t = target.Get();
  if (!r || !m || !e || !t) return;
  float w = std::min(weight, 1.0f);
  if (!(w > 0)) return;

  const Vec3 a = r->position(), b = m->position(), c = e->position();
  const float upper = glm::length(b - a), lower = glm::length(c - b);
  if (upper < kEpsilon || lower < kEpsilon) return;
  const Vec3 goal = c + (t->position() - c) * w;

  Vec3 toGoal = goal - a;
  float distance = glm::length(toGoal);
  Vec3 dir;
  if (distance > kEpsilon)
    dir = toGoal / distance;
  else if (glm::length(c - a) > kEpsilon)
    dir = glm::normalize(c - a);
  else
    dir = glm::normalize(b - a);
  // Out of reach: straight towards the goal; too close: folded as far as the
  // bone lengths allow.
  distance = std::clamp(distance, std::abs(upper - lower), upper + lower);

  Vec3 bend = hint ? Across(hint->position() - a, dir) : Vec3(0);
  if (bend == Vec3(0)) bend = Across(b - a, dir);
  if (bend == Vec3(0)) bend = AnyPerpendicular(dir);

  // Law of cosines: the angle at the root between the goal and the upper bone.
  float cosRoot =
      distance > kEpsilon
          ? std::clamp((upper * upper + distance * distance - lower * lower) / (2 * upper * distance), -1.0f, 1.0f)
          : 0.0f;
  float sinRoot = std::sqrt(std::max(0.0f, 1 - cosRoot * cosRoot));
  const Vec3 newMiddle = a + dir * (upper * cosRoot) + bend * (upper * sinRoot);
  const Vec3 newEnd = a + dir * distance;

  Pinned pinnedTarget(t, *r);
  Pinned pinnedHint(hint.Get(), *r);
  r->SetRotation(FromToRotation(b - a, newMiddle - a) * r->rotation());
  Vec3 middleNow = m->position();
  m->SetRotation(FromToRotation(e->position() - middleNow, newEnd - middleNow) * m->rotation());
  pinnedTarget.Restore();
  pinnedHint.Restore();
}

IKSystem& IKSystem::Of(Engine& engine) {
  if (auto* system = engine.GetSystem<IKSystem>()) return *system;
  return engine.AddSystem<IKSystem>();
}

void IKSystem::LateFrame() {
  for (const Ref<TwoBoneIK>& ref : limbs_)
    if (TwoBoneIK* limb = ref.Get(); limb && limb->IsActiveAndEnabled()) limb->Solve();
}

}  // namespace platform
