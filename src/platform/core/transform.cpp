/*
 * Keeps a tree of placements whose world values are worked out lazily. Setters write local values
 * and mark the subtree stale; reads go through World(), which calls UpdateWorld when the cache is
 * stale. World-space setters convert into the parent's space and then use the local ones.
 * SetParent ties these together: it reads the old world placement, relinks, restores the placement
 * if asked, and only then tells a live scene about a change of activity.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace platform {

// An empty path returns this object, and among children of the same name the first one wins. "a/b"
// is split into "a" and "b"; a trailing slash, as in "a/", finds the same object as "a".
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->gameObject().name() == name) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->IsChildOf(*this))) return;  // would make a cycle
  // These are read before the unlinking, since afterwards the same getters would answer for the
  // new parent.
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();
  bool wasActive = gameObject().activeInHierarchy();

  Scene& scene = gameObject().scene();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  } else {
    scene.RemoveRoot(*this);
  }
  if (parent) {
    LinkToParent(*parent);
  } else {
    parent_ = nullptr;
    scene.AddRoot(*this);
    MarkWorldStale();
    gameObject().RefreshActiveInHierarchy();
  }

  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1);
    // The clamp avoids a division by zero under a flattened parent. World scale 6 under a parent
    // scaled by 2 gives local scale 3.
    SetLocalScale(worldScale / glm::max(parentScale, Vec3(1e-8f)));
  }
  bool nowActive = gameObject().activeInHierarchy();
  // Comes last so that code run by these calls finds the object already placed under its new
  // parent.
  if (scene.isLive() && wasActive != nowActive) {
    if (nowActive)
      scene.Activate(gameObject());
    else
      scene.Deactivate(gameObject());
  }
}

void Transform::SetLocalPosition(Vec3 p) {
  // Layout and animation write the same value frame after frame; an equal
  // value leaves the subtree's cache alone.
  if (p == localPosition_) return;
  localPosition_ = p;
  MarkWorldStale();
}

void Transform::SetLocalRotation(Quat r) {
  if (r == localRotation_) return;
  localRotation_ = r;
  MarkWorldStale();
}

void Transform::SetLocalScale(Vec3 s) {
  if (s == localScale_) return;
  localScale_ = s;
  MarkWorldStale();
}

void Transform::SetPosition(Vec3 world) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world); }

void Transform::SetRotation(Quat world) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

void Transform::LinkToParent(Transform& parent) {
  parent_ = &parent;
  parent.children_.push_back(this);
  MarkWorldStale();
  gameObject().RefreshActiveInHierarchy();
}

void Transform::MarkWorldStale() {
  // A stale object's subtree is stale already.
  if (world_.stale) return;
  world_.stale = true;
  for (Transform* child : children_) child->MarkWorldStale();
}

void Transform::UpdateWorld() const {
  // translate(p) * rotate(r) * scale(s), built directly.
  const glm::mat3 r = glm::mat3_cast(localRotation_);
  Mat4 local(Vec4(r[0] * localScale_.x, 0), Vec4(r[1] * localScale_.y, 0), Vec4(r[2] * localScale_.z, 0),
             Vec4(localPosition_, 1));
  if (parent_) {
    // The recursion leaves every ancestor clean before this object is, which is what lets
    // MarkWorldStale stop early.
    const WorldCache& up = parent_->World();
    world_.matrix = up.matrix * local;
    world_.rotation = up.rotation * localRotation_;
    world_.scale = up.scale * localScale_;
  } else {
    world_.matrix = local;
    world_.rotation = localRotation_;
    world_.scale = localScale_;
  }
  world_.stale = false;
  // The inverse is left until worldToLocalMatrix asks for it, so reading a position alone does not
  // pay for it.
  world_.inverseStale = true;
}

Mat4 Transform::worldToLocalMatrix() const {
  const WorldCache& w = World();
  if (w.inverseStale) {
    world_.inverse = glm::inverse(w.matrix);
    world_.inverseStale = false;
  }
  return world_.inverse;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = parent_; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

void Transform::SetAsFirstSibling() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  // The other siblings keep their relative order: with this object as C, A B C becomes C A B.
  std::rotate(siblings.begin(), std::find(siblings.begin(), siblings.end(), this),
              std::find(siblings.begin(), siblings.end(), this) + 1);
}

int Transform::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : gameObject().scene().roots();
  return int(std::find(list.begin(), list.end(), this) - list.begin());
}

}  // namespace platform
