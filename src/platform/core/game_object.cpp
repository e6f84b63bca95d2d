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

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool was = activeInHierarchy();
  activeSelf_ = active;
  bool now = activeInHierarchy();
  if (!scene_->isLive() || was == now || destroyPending_) return;
  if (now) scene_->Activate(*this);
  else scene_->Deactivate(*this);
}

Component& GameObject::AddComponent(const TypeInfo& type) {
  for (std::type_index required : type.requiredComponents) {
    bool present = false;
    for (auto& c : components_) present = present || std::type_index(typeid(*c)) == required;
    const TypeInfo* requiredType = TypeRegistry::Instance().Find(required);
    if (!present && requiredType) AddComponent(*requiredType);
  }
  std::unique_ptr<Component> component = type.create();
  Component& ref = *component;
  AttachComponent(std::move(component), type);
  if (auto* b = dynamic_cast<Behaviour*>(&ref); b && scene_->isLive() && activeInHierarchy()) {
    b->awoken_ = true;
    InvokeGuarded("Awake", *b, [&] { b->Awake(); });
    if (b->enabled_ && activeInHierarchy() && !b->enableCalled_) {
      b->enableCalled_ = true;
      InvokeGuarded("OnEnable", *b, [&] { b->OnEnable(); });
      scene_->engine().QueueStart(*b);
    }
  }
  return ref;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, const TypeInfo& type) {
  component->owner_ = this;
  component->type_ = &type;
  if (auto* b = dynamic_cast<Behaviour*>(component.get())) scene_->Register(*b);
  components_.push_back(std::move(component));
}

std::string GameObject::Path() const {
  std::string path = name_;
  for (const Transform* t = transform_->parent(); t; t = t->parent()) path = t->gameObject().name_ + "/" + path;
  return path;
}

}  // namespace platform
