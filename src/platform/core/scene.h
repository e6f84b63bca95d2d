// A scene: the objects of one level (or of the boot screen), in root order.
// A scene is first built (objects and components exist, no callbacks have
// run) and then woken, which runs Awake / OnEnable through the active
// hierarchy, as loading a scene does in the engine.
#pragma once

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
  /// Destroyed ones leave a null entry until the end of the frame.
  const std::vector<Behaviour*>& behaviours() const { return behaviours_; }

 private:
  friend class GameObject;
  friend class Transform;
  friend class Engine;
  void Activate(GameObject& object);
  void Deactivate(GameObject& object);
  void Register(Behaviour& behaviour);
  void DestroyNow(GameObject& object);
  void DestroyNow(Component& component);
  void Compact();
  void RemoveRoot(Transform& t);

  Engine* engine_;
  std::string name_;
  int buildIndex_;
  bool live_ = false;
  bool destroying_ = false;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
  std::vector<Behaviour*> behaviours_;
  bool needsCompact_ = false;
};

}  // namespace platform
