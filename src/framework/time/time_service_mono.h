// The engine behaviour that drives a TimeService: every frame it hands the
// scaled frame time to the service's updaters.
#pragma once

#include "framework/time/time_service.h"
#include "platform/core/component.h"

namespace framework::time {

class TimeServiceMono : public platform::Behaviour {
 public:
  void Update() override;

  void Register(IUpdater& obj) { _timeService.Register(obj); }
  void UnRegister(IUpdater& obj) { _timeService.UnRegister(obj); }
  /// The driven service, for updaters that register themselves (MissingDetector).
  TimeService& Service() { return _timeService; }

 private:
  TimeService _timeService;
};

}  // namespace framework::time
