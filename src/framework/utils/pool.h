// One process-wide pool of reusable objects per type T, first in, first out.
// The pool lives for the whole run, not for a scene: clear it with
// ForceClearAll when the objects' scene goes away (destroyed engine objects
// are passed over in any case). Game thread only; no locking.
#pragma once

#include <concepts>
#include <utility>

#include "framework/utils/pool_list.h"
#include "platform/base/log.h"

namespace framework::utils {

template <PoolObject T>
class Pool {
 public:
  Pool() = delete;

  /// The object pooled longest, after its OnExitPool; when the pool holds
  /// none, what `onMissing` makes, returned as it is (no hook, not pooled:
  /// the caller gives it back later with SetInPool).
  template <class F>
  requires std::convertible_to<std::invoke_result_t<F&>, T*> static T* GetFromPool(F&& onMissing) {
    if (T* object = _pool().TakeFront()) {
      object->OnExitPool();
      return object;
    }
    return onMissing();
  }

  /// Calls OnEnterPool on `obj` in every case, then pools it unless it is
  /// already pooled.
  static void SetInPool(T* obj) {
    if (!obj) {
      platform::Log::Error("Pool: SetInPool was given no object");
      return;
    }
    obj->OnEnterPool();
    _pool().Append(obj);
  }

  /// Drops every pooled object without calling any hook.
  static void ForceClearAll() { _pool().Clear(); }

 private:
  // Created on first use, so pools of different types never depend on the
  // order of static initialisation.
  static detail::PoolList<T>& _pool() {
    static detail::PoolList<T> pool;
    return pool;
  }
};

}  // namespace framework::utils
