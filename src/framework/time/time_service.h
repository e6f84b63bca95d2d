// Per-frame updates for plain objects that are not engine behaviours: a list
// of updaters that a driver behaviour calls every frame with the frame time.
#pragma once

#include <vector>

namespace framework::time {

class IUpdater {
 public:
  virtual ~IUpdater() = default;
  /// The scaled frame time in seconds.
  virtual void OnUpdate(float deltaTime) = 0;
};

/// Holds updaters without owning them; an updater must unregister before it
/// is destroyed.
class TimeService {
 public:
  /// Appends; an updater added twice is called twice.
  void Register(IUpdater& obj);
  /// Removes the first occurrence, if any.
  void UnRegister(IUpdater& obj);

  /// Calls every updater in list order. The length is read again before each
  /// call: an updater added during the pass is called in the same pass, and
  /// when an updater removes itself the one after it misses this pass.
  void UpdateFromMono(float deltaTime);

 private:
  std::vector<IUpdater*> _list;
};

}  // namespace framework::time
