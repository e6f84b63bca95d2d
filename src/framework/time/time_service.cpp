// The updater list behind the per-frame driver.
#include "framework/time/time_service.h"

#include <algorithm>

namespace framework::time {

void TimeService::Register(IUpdater& obj) { _list.push_back(&obj); }

void TimeService::UnRegister(IUpdater& obj) {
  auto it = std::find(_list.begin(), _list.end(), &obj);
  if (it != _list.end()) _list.erase(it);
}

void TimeService::UpdateFromMono(float deltaTime) {
  // Walks by index because an OnUpdate may register an updater and make the vector reallocate,
  // which would leave an iterator dangling.
  for (size_t i = 0; i < _list.size(); ++i) _list[i]->OnUpdate(deltaTime);
}

}  // namespace framework::time
