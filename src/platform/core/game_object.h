// Game objects: a named node of a scene with a transform and components.
// Objects are owned by their scene; everything else refers to them through
// Ref<GameObject>, which tests false once the object is destroyed.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"

namespace platform {

class Scene;
class Transform;

class GameObject : public Object {
 public:
  GameObject(std::string name, Scene& scene);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Scene& scene() const { return *scene_; }
  Transform& transform() const { return *transform_; }

  bool activeSelf() const { return activeSelf_; }
  /// Active itself and under active parents (kept up to date by SetActive
  /// and re-parenting, so asking walks nothing).
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activation runs Awake / OnEnable (or OnDisable) on the affected
  /// behaviours at once, like the engine's usual activation.
  void SetActive(bool active);

  /// Adds a component of the registered type; on an active object of a
  /// running scene it is woken at once.
  template <class T>
  T& AddComponent() {
    return static_cast<T&>(AddComponent(*TypeRegistryFind<T>()));
  }
  Component& AddComponent(const TypeInfo& type);

  /// First component that is a T (or derives from it), or nullptr: after the
  /// first look-up of a T on this object, one search of a short sorted table.
  template <class T>
  T* GetComponent() const {
    static_assert(std::is_base_of_v<Component, T>, "GetComponent takes component types");
    return static_cast<T*>(FindComponent(QueryOf<T>()));
  }
  /// First component that the query takes, or nullptr.
  Component* FindComponent(const TypeQuery& query) const {
    auto it = std::lower_bound(found_.begin(), found_.end(), query.id,
                               [](const Found& f, std::uint32_t id) { return f.query < id; });
    if (it != found_.end() && it->query == query.id) return it->first;
    return FindAndRemember(query, it - found_.begin());
  }
  /// Depth-first over this object and its descendants; inactive included
  /// when `includeInactive`.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  /// This object or the nearest ancestor that has a T.
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// "Root/Child/Grandchild" within its scene.
  std::string Path() const;

  bool destroyPending() const { return destroyPending_; }
  /// Marks the object for destruction at the end of the frame (the engine's
  /// Destroy); false when it was marked already.
  bool MarkDestroyPending() { return !std::exchange(destroyPending_, true); }

 private:
  // The scene owns its objects: it moves them between scenes and keeps the
  // places of objects and behaviours in its lists.
  friend class Scene;
  // Re-parenting changes what the object inherits.
  friend class Transform;
  /// Re-derives activeInHierarchy from the parent, and below while it changes.
  void RefreshActiveInHierarchy();
  static std::uint32_t& SceneSlot(Component& component) { return component.sceneSlot_; }
  template <class T>
  static const TypeInfo* TypeRegistryFind();
  void AttachComponent(std::unique_ptr<Component> component, const TypeInfo& type);
  /// Takes the component off the object.
  std::unique_ptr<Component> DetachComponent(Component& component);
  Component* FindAndRemember(const TypeQuery& query, std::ptrdiff_t at) const;

  // What look-ups found, by query id: the first component each query takes
  // (or null). Forgotten whenever the components change.
  struct Found {
    std::uint32_t query;
    Component* first;
  };
  mutable std::vector<Found> found_;

  std::string name_;
  Scene* scene_;
  Transform* transform_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  std::uint32_t sceneSlot_ = 0;  // place in the scene's object list
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform

#include "platform/core/transform.h"

namespace platform {

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

template <class T>
const TypeInfo* GameObject::TypeRegistryFind() {
  const TypeInfo* info = TypeRegistry::Instance().Find<T>();
  if (!info) info = &TypeRegistry::Instance().Register<T>(typeid(T).name());
  return info;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (Transform* child : transform_->children())
    if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return;
  const TypeQuery& query = QueryOf<T>();
  for (auto& c : components_)
    if (c->Type().Is(*c, query)) out.push_back(static_cast<T*>(c.get()));
  for (Transform* child : transform_->children()) child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

}  // namespace platform
