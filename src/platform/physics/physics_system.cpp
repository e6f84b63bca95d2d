// The physics system: each fixed step it places every taking-part collider
// in the world once, takes the pairs that hold a trigger and whose boxes
// meet from the broad phase, tests their exact shapes, and turns the change
// of overlapping pairs into enter, stay and exit callbacks. Pairs are
// reported in the order their colliders were enabled, and each pair to the
// earlier-enabled collider's object first.
#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"

namespace platform {
namespace {

bool InScene(const Collider* c, const Scene& scene) { return c && &c->gameObject().scene() == &scene; }

bool TakesPart(const Collider* c) { return c && c->IsActiveAndEnabled(); }

}  // namespace

PhysicsSystem& PhysicsSystem::Of(Engine& engine) {
  if (auto* system = engine.GetSystem<PhysicsSystem>()) return *system;
  return engine.AddSystem<PhysicsSystem>();
}

void PhysicsSystem::Add(Collider& collider) {
  Ref<Collider> ref(&collider);
  if (std::find(colliders_.begin(), colliders_.end(), ref) == colliders_.end()) colliders_.push_back(ref);
}

void PhysicsSystem::Remove(Collider& collider) {
  auto it = std::find(colliders_.begin(), colliders_.end(), Ref<Collider>(&collider));
  if (it != colliders_.end()) colliders_.erase(it);
}

void PhysicsSystem::SceneUnloading(Scene& scene) {
  // Pairs with a collider of the leaving scene end without callbacks. While
  // a step is delivering, its lists stay as they are; the dead handles are
  // dropped by the next step.
  if (stepping_) return;
  std::erase_if(contacts_, [&](const Contact& c) { return InScene(c.a.Get(), scene) || InScene(c.b.Get(), scene); });
  std::erase_if(colliders_, [&](const Ref<Collider>& c) { return !c || InScene(c.Get(), scene); });
}

PhysicsSystem::ContactKey PhysicsSystem::KeyOf(const Contact& contact) {
  auto key = [](ObjectId id) { return uint64_t(id.index) << 32 | id.generation; };
  uint64_t a = key(contact.a.Id()), b = key(contact.b.Id());
  return a < b ? ContactKey{a, b} : ContactKey{b, a};
}

void PhysicsSystem::Dispatch(const char* callback, Collider& self, Collider& other,
                             void (Behaviour::*call)(Collider&)) {
  Ref<Collider> selfRef(&self), otherRef(&other);
  // Indexes: a callback may add components to this object.
  for (size_t i = 0;; ++i) {
    if (!selfRef || !otherRef) return;
    const auto& components = self.gameObject().components();
    if (i >= components.size()) return;
    Behaviour* behaviour = components[i]->AsBehaviour();
    if (!behaviour || !behaviour->IsActiveAndEnabled()) continue;
    InvokeGuarded(callback, *behaviour, [&] { (behaviour->*call)(other); });
  }
}

void PhysicsSystem::FixedStep() {
  PlaceColliders();
  FindContacts();
  stepping_ = true;
  DeliverExits();
  DeliverEntersAndStays();
  stepping_ = false;
  contacts_.swap(current_);
}

void PhysicsSystem::PlaceColliders() {
  entries_.clear();
  boxes_.clear();
  for (const Ref<Collider>& ref : colliders_) {
    Collider* c = ref.Get();
    if (!TakesPart(c)) continue;
    WorldShape shape = c->worldShape();
    entries_.push_back({c, shape});
    boxes_.push_back({ShapeBounds(shape), c->isTrigger});
  }
}

void PhysicsSystem::FindContacts() {
  // The broad phase lists pairs in the order their colliders were enabled,
  // the earlier one first, which is the order they are reported in.
  current_.clear();
  for (auto [i, j] : broadPhase_.Find(boxes_)) {
    const Entry& p = entries_[i];
    const Entry& q = entries_[j];
    if (&p.collider->gameObject() == &q.collider->gameObject()) continue;
    if (!ShapesOverlap(p.shape, q.shape)) continue;
    current_.push_back({p.collider, q.collider});
  }
  // Keys of both steps' pairs, sorted, so that telling enters from stays and
  // finding exits is a search instead of a scan per pair.
  auto keysOf = [](const std::vector<Contact>& contacts, std::vector<ContactKey>& keys) {
    keys.clear();
    for (const Contact& c : contacts) keys.push_back(KeyOf(c));
    std::sort(keys.begin(), keys.end());
  };
  keysOf(contacts_, previousKeys_);
  keysOf(current_, currentKeys_);
}

void PhysicsSystem::DeliverExits() {
  // Exits first: a collider that moves from one trigger into another in a single
  // step leaves before it arrives, so no count ever sees it in both.
  for (const Contact& was : contacts_) {
    if (std::binary_search(currentKeys_.begin(), currentKeys_.end(), KeyOf(was))) continue;
    Collider* a = was.a.Get();
    Collider* b = was.b.Get();
    if (!TakesPart(a) || !TakesPart(b)) continue;  // gone or switched off: forgotten without an exit
    Dispatch("OnTriggerExit", *a, *b, &Behaviour::OnTriggerExit);
    if (TakesPart(was.a.Get()) && TakesPart(was.b.Get())) Dispatch("OnTriggerExit", *b, *a, &Behaviour::OnTriggerExit);
  }
}

void PhysicsSystem::DeliverEntersAndStays() {
  for (const Contact& now : current_) {
    Collider* a = now.a.Get();
    Collider* b = now.b.Get();
    if (!a || !b) continue;
    bool before = std::binary_search(previousKeys_.begin(), previousKeys_.end(), KeyOf(now));
    const char* name = before ? "OnTriggerStay" : "OnTriggerEnter";
    auto call = before ? &Behaviour::OnTriggerStay : &Behaviour::OnTriggerEnter;
    Dispatch(name, *a, *b, call);
    if (now.a && now.b) Dispatch(name, *b, *a, call);
  }
}

std::optional<RaycastHit> PhysicsSystem::Raycast(const Ray& ray, float maxDistance, bool hitTriggers) const {
  std::optional<RaycastHit> best;
  float length = glm::length(ray.direction);
  if (!(length > 0)) return best;
  Vec3 dir = ray.direction / length;
  for (const Ref<Collider>& ref : colliders_) {
    Collider* c = ref.Get();
    if (!TakesPart(c) || (c->isTrigger && !hitTriggers)) continue;
    std::optional<float> t = c->Raycast({ray.origin, dir});
    if (!t || *t > maxDistance || (best && *t >= best->distance)) continue;
    best = RaycastHit{c, ray.origin + dir * *t, *t};
  }
  return best;
}

}  // namespace platform
