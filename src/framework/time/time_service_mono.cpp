// Per-frame driver of the time service.
#include "framework/time/time_service_mono.h"

#include "platform/core/time.h"

namespace framework::time {

void TimeServiceMono::Update() { _timeService.UpdateFromMono(platform::Time::DeltaTime()); }

}  // namespace framework::time
