// Components and behaviours: the pieces of logic and data attached to a game
// object. Behaviours receive the engine's lifecycle callbacks, in this order:
// Awake (once, when first active), OnEnable, Start (before their first frame),
// FixedUpdate and trigger callbacks, Update, routines, LateUpdate, OnDisable,
// OnDestroy. The engine calls each one inside a guard: an exception escaping a
// callback is logged at error level and the frame goes on.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/object.h"
#include "platform/core/reflection.h"
#include "platform/core/routine.h"

namespace platform {

class Behaviour;
class Engine;
class GameObject;
class Transform;
class Collider;

class Component : public Object {
 public:
  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  /// The engine that runs this component's scene.
  Engine& engine() const;

  template <class T>
  T* GetComponent() const;

  /// The registered type of this component (set when it is attached).
  const TypeInfo& Type() const { return *type_; }

  using Object::AsComponent;
  Component* AsComponent() final { return this; }
  /// This component as a behaviour, or nullptr when it is not one.
  virtual Behaviour* AsBehaviour() { return nullptr; }
  const Behaviour* AsBehaviour() const { return const_cast<Component*>(this)->AsBehaviour(); }

 private:
  // A component is attached once, by its object.
  friend class GameObject;
  GameObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  std::uint32_t sceneSlot_ = 0;  // a behaviour's place in its scene's list
};

class Behaviour : public Component {
 public:
  using Component::AsBehaviour;
  Behaviour* AsBehaviour() final { return this; }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled and on an object that is active in the hierarchy.
  bool IsActiveAndEnabled() const;

  /// Starts a routine owned by this behaviour: it runs at once up to its
  /// first wait and ends when the owner's object is deactivated or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Physics triggers, once per fixed step.
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

  // Pointer on this object's collider: press, every frame while held after
  // a press here, and release after a press here.
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseUp() {}

  /// Immediate-mode GUI, once per rendered frame (see platform::Gui).
  virtual void OnGUI() {}

  bool awoken() const { return awoken_; }
  bool started() const { return started_; }
  /// Started and enabled on an active object: takes the per-frame callbacks.
  bool running() const { return started_ && enableCalled_; }
  /// OnEnable ran and OnDisable has not run since.
  bool enableCalled() const { return enableCalled_; }

  // Lifecycle steps, each run at most once per transition, with exceptions
  // contained. The scene and the engine run them at the points of the frame
  // that the header's first comment gives; game code does not.
  /// Awake, the first time.
  void RunAwake();
  /// OnEnable when enabled and not yet enabled, then queues Start.
  void RunEnable();
  /// OnDisable when OnEnable ran last.
  void RunDisable();
  /// Start, once, when still enabled.
  void RunStart();
  /// OnDestroy when Awake ran.
  void RunDestroy();

 private:
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
};

/// Logs the exception in flight (call only inside a catch block) as one
/// error line naming where it escaped from.
void LogCurrentException(std::string_view where);
/// "Type on 'Path/Of/Object'" for a component, "'Path'" for an object.
std::string DescribeObject(const Object* object);
/// The readable name of a type, from typeid(T).name().
std::string Demangle(const char* mangled);
void LogCallbackException(const char* callback, const Component& target);

/// Runs `call` with exceptions contained: what escapes is logged with the
/// callback's name, the component's type and its object's path.
template <class F>
void InvokeGuarded(const char* callback, const Component& target, F&& call) {
  try {
    call();
  } catch (...) {
    LogCallbackException(callback, target);
  }
}

}  // namespace platform
