// A scene: the objects of one level (or of the boot screen), in root order.
// A scene is first built (objects and components exist, no callbacks have
// run) and then woken, which runs Awake / OnEnable through the active
// hierarchy, as loading a scene does in the engine.
//
// The scene owns its objects and keeps its components indexed by class: once
// asked for the components of a class, it lists them and keeps that list,
// so the next look-ups walk only those components. Removing an object leaves holes in
// those lists that are dropped once they are many: removal is O(1)
// amortised, whatever the size of the scene.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"

namespace platform {

class Engine;

class Scene {
 public:
  Scene(Engine& engine, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return *engine_; }
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool isLive() const { return live_; }

  /// A new active object, a root unless `parent` is given.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  const std::vector<Transform*>& roots() const { return roots_; }
  /// Object by "Root/Child" path, or nullptr.
  GameObject* Find(std::string_view path) const;

  /// Runs the creation callbacks of everything active. Called once.
  void WakeUp();

  /// Every behaviour attached to an object of this scene, in attach order.
  /// Destroyed ones leave a null entry until the list is compacted.
  const std::vector<Behaviour*>& behaviours() const { return behaviours_; }

  template <class T>
  class TypeRange;
  /// The components of this scene that are a T (or derive from it), active
  /// or not, in attach order. Components added while the range is walked
  /// are walked too.
  template <class T>
  TypeRange<T> FindObjectsOfType() const;
  /// The components that the query takes, in attach order.
  TypeRange<Component> FindObjectsOfType(const TypeQuery& query) const;

  // --- what the engine asks of its scenes ----------------------------------
  /// Moves `root` (a root object of another scene) and its subtree here;
  /// every identity stays, so references to them stay valid.
  void Adopt(GameObject& root);
  /// Moves the objects of `staging`, a scene that never went live, here:
  /// `root` becomes a child of `parent` (or a root), and the tree wakes like
  /// a new object when this scene is live.
  void AddInstantiated(Scene& staging, GameObject& root, Transform* parent);
  /// Destroys the object and its subtree now, with their OnDisable and
  /// OnDestroy.
  void Remove(GameObject& object);
  /// Destroys the component now (a transform goes only with its object).
  void Remove(Component& component);
  /// Drops the holes that removals left, once they are at least half of a list.
  void Compact();

  // --- what objects and transforms ask of their scene ----------------------
  /// Runs Awake / OnEnable through the active hierarchy under `object`.
  void Activate(GameObject& object);
  /// Stops routines and runs OnDisable through the hierarchy under `object`.
  void Deactivate(GameObject& object);
  /// Lists a component newly attached to an object of this scene.
  void Register(Component& component);
  /// Makes `t` a root (at the end of the roots) or takes it off the roots.
  void AddRoot(Transform& t);
  void RemoveRoot(Transform& t);

 private:
  struct TypeList {
    std::vector<ObjectId> ids;
    std::size_t holes = 0;
  };
  void Unregister(Component& component);
  void TakeObject(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> ReleaseObject(GameObject& object);
  /// The list of the query's components, made from every component the
  /// first time the scene is asked, then kept up to date.
  const TypeList& ListOf(const TypeQuery& query) const;
  static void DropHoles(TypeList& list, const Scene* scene);

  Engine* engine_;
  std::string name_;
  int buildIndex_;
  bool live_ = false;
  std::vector<std::unique_ptr<GameObject>> objects_;  // null where one was removed
  std::size_t objectHoles_ = 0;
  std::vector<Transform*> roots_;
  std::vector<Behaviour*> behaviours_;
  std::size_t behaviourHoles_ = 0;
  TypeList all_;  // every component, in attach order
  // By query id, made on demand; each list stays where it is while ranges
  // walk it.
  mutable std::vector<std::unique_ptr<TypeList>> byQuery_;
  mutable std::vector<const TypeQuery*> queries_;  // the lists made so far
};

template <class T>
class Scene::TypeRange {
 public:
  class Iterator {
   public:
    Iterator(const Scene* scene, const std::vector<ObjectId>* ids, std::size_t at) : scene_(scene), ids_(ids), at_(at) {
      Settle();
    }
    T* operator*() const { return current_; }
    Iterator& operator++() {
      ++at_;
      Settle();
      return *this;
    }
    bool operator!=(const Iterator& end) const { return current_ != nullptr || end.current_ != nullptr; }

   private:
    // Skips entries of removed components and of ones moved to another scene.
    void Settle() {
      current_ = nullptr;
      for (; ids_ && at_ < ids_->size(); ++at_) {
        Object* object = Object::Resolve((*ids_)[at_]);
        if (!object) continue;
        auto* component = static_cast<Component*>(object);
        if (&component->gameObject().scene() != scene_) continue;
        current_ = static_cast<T*>(component);
        return;
      }
    }
    const Scene* scene_;
    const std::vector<ObjectId>* ids_;
    std::size_t at_;
    T* current_ = nullptr;
  };

  TypeRange(const Scene* scene, const std::vector<ObjectId>* ids) : scene_(scene), ids_(ids) {}
  Iterator begin() const { return Iterator(scene_, ids_, 0); }
  Iterator end() const { return Iterator(nullptr, nullptr, 0); }
  bool empty() const { return !(begin() != end()); }
  /// The first one, or nullptr.
  T* first() const { return *begin(); }

 private:
  const Scene* scene_;
  const std::vector<ObjectId>* ids_;
};

template <class T>
Scene::TypeRange<T> Scene::FindObjectsOfType() const {
  static_assert(std::is_base_of_v<Component, T>, "FindObjectsOfType takes component types");
  return TypeRange<T>(this, &ListOf(QueryOf<T>()).ids);
}

inline Scene::TypeRange<Component> Scene::FindObjectsOfType(const TypeQuery& query) const {
  return TypeRange<Component>(this, &ListOf(query).ids);
}

}  // namespace platform
