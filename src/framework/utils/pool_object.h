// The hooks a pooled object receives as it enters and leaves a pool, so that
// it can hide itself while it waits and show itself again when reused.
#pragma once

namespace framework::utils {

class IPoolObject {
 public:
  virtual ~IPoolObject() = default;
  /// Called by SetInPool, also when the object is already in the pool.
  virtual void OnEnterPool() = 0;
  /// Called when the pool hands the object out again.
  virtual void OnExitPool() = 0;
};

}  // namespace framework::utils
