// Day numbers since the stored reference moment.
#include "framework/time/daily_detector.h"

#include <cmath>
#include <string>

#include "platform/base/log.h"

namespace framework::time {

DailyDetector::DailyDetector(save::SavableAPI& savable, uint16_t saveId) : _savable(savable), _saveId(saveId) {}

int32_t DailyDetector::GetCurrentDay(LocalDateTime now) {
  int64_t start = _savable.GetLong(_saveId, now.Ticks());
  if (!LocalDateTime::IsValidTicks(start)) {
    platform::Log::Warning("DailyDetector: value under id " + std::to_string(_saveId) +
                           " is not a date; counting days from now");
    SetCurrentDay(now);
    return 0;
  }
  double days = double(now.Ticks() - start) / double(LocalDateTime::kTicksPerDay);
  // Rounded in single precision, to the nearest even integer at halves (the
  // default rounding mode).
  return int32_t(std::nearbyint(float(days)));
}

void DailyDetector::SetCurrentDay(LocalDateTime now) { _savable.SaveLong(_saveId, now.Ticks()); }

}  // namespace framework::time
