// The pool sample: each release of the space bar takes a ball from
// Pool<PoolObjectMono> (a new copy of Prefab when the pool is empty) and
// gives it back 2 s of game time later, which hides it until it is reused.
// The pool outlives scenes, so the controller empties it when it goes.
#pragma once

#include "framework/utils/pool_object.h"
#include "platform/core/component.h"

namespace samples::pool {

class PoolObjectMono : public platform::Behaviour, public framework::utils::IPoolObject {
 public:
  /// Hides the object while it waits in the pool.
  void OnEnterPool() override;
  /// Shows it again when the pool hands it out.
  void OnExitPool() override;

  static void Reflect(platform::TypeBuilder<PoolObjectMono>& t) { t.Base<platform::Behaviour>(); }
};

class PoolController : public platform::Behaviour {
 public:
  /// The template copied when the pool is empty.
  platform::Ref<PoolObjectMono> Prefab;

  void Update() override;
  void OnDestroy() override;

  /// Waits 2 s of game time, then returns `obj` to the pool.
  platform::Routine DestroyObjectAfterTime(platform::Ref<PoolObjectMono> obj);

  static constexpr float kReturnAfterSeconds = 2;

  static void Reflect(platform::TypeBuilder<PoolController>& t) {
    t.Base<platform::Behaviour>();
    t.Field("Prefab", &PoolController::Prefab);
  }

 private:
  PoolObjectMono* MakeCopy() const;
};

}  // namespace samples::pool
