// Components and behaviours: the pieces of logic and data attached to a game
// object. Behaviours receive the engine's lifecycle callbacks, in this order:
// Awake (once, when first active), OnEnable, Start (before their first frame),
// FixedUpdate and trigger callbacks, Update, routines, LateUpdate, OnDisable,
// OnDestroy. The engine calls each one inside a guard: an exception escaping a
// callback is logged at error level and the frame goes on.
#pragma once

#include <string>

#include "platform/core/object.h"
#include "platform/core/reflection.h"
#include "platform/core/routine.h"

namespace platform {

class GameObject;
class Transform;
class Collider;

class Component : public Object {
 public:
  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;

  template <class T>
  T* GetComponent() const;

  /// The registered type of this component (set when it is attached).
  const TypeInfo& Type() const { return *type_; }

 private:
  friend class GameObject;
  GameObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
};

class Behaviour : public Component {
 public:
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

 private:
  friend class GameObject;
  friend class Scene;
  friend class Engine;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
};

/// Logs the exception in flight (call only inside a catch block) as one
/// error line naming where it escaped from.
void LogCurrentException(std::string_view where);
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
