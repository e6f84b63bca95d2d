#include "platform/core/game_object.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace platform {

GameObject::GameObject(std::string name, Scene& scene) : name_(std::move(name)), scene_(&scene) {
  auto transform = std::make_unique<Transform>();
  transform_ = transform.get();
  AttachComponent(std::move(transform), *TypeRegistryFind<Transform>());
}

GameObject::~GameObject() = default;

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_->parent();
  const bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  // Below an object whose state stays, nothing changes.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  for (Transform* child : transform_->children()) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool was = activeInHierarchy();
  activeSelf_ = active;
  RefreshActiveInHierarchy();
  bool now = activeInHierarchy();
  if (!scene_->isLive() || was == now || destroyPending_) return;
  if (now)
    scene_->Activate(*this);
  else
    scene_->Deactivate(*this);
}

Component& GameObject::AddComponent(const TypeInfo& type) {
  for (std::type_index required : type.RequiredComponents()) {
    bool present = false;
    for (const auto& c : components_) {
      const Component& existing = *c;
      present = present || std::type_index(typeid(existing)) == required;
    }
    const TypeInfo* requiredType = TypeRegistry::Instance().Find(required);
    if (!present && requiredType) AddComponent(*requiredType);
  }
  std::unique_ptr<Component> component = type.create();
  Component& ref = *component;
  AttachComponent(std::move(component), type);
  if (Behaviour* b = ref.AsBehaviour(); b && scene_->isLive() && activeInHierarchy()) {
    b->RunAwake();
    if (activeInHierarchy()) b->RunEnable();
  }
  return ref;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, const TypeInfo& type) {
  component->owner_ = this;
  component->type_ = &type;
  found_.clear();
  scene_->Register(*component);
  components_.push_back(std::move(component));
}

std::unique_ptr<Component> GameObject::DetachComponent(Component& component) {
  auto it = std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == &component; });
  if (it == components_.end()) return nullptr;
  std::unique_ptr<Component> detached = std::move(*it);
  components_.erase(it);
  found_.clear();
  return detached;
}

Component* GameObject::FindAndRemember(const TypeQuery& query, std::ptrdiff_t at) const {
  Component* first = nullptr;
  for (auto& c : components_)
    if (c->Type().Is(*c, query)) {
      first = c.get();
      break;
    }
  found_.insert(found_.begin() + at, {query.id, first});
  return first;
}

std::string GameObject::Path() const {
  std::string path = name_;
  for (const Transform* t = transform_->parent(); t; t = t->parent()) path = t->gameObject().name_ + "/" + path;
  return path;
}

}  // namespace platform
