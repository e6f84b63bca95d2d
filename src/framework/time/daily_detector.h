// Counts whole days since a reference moment kept in the save store. A day
// is a span of 24 hours from that moment, not a calendar date.
#pragma once

#include <cstdint>

#include "framework/save/savable_api.h"
#include "framework/time/local_date_time.h"

namespace framework::time {

class DailyDetector {
 public:
  /// `saveId` must hold no other signed 64-bit value of `savable`.
  DailyDetector(save::SavableAPI& savable, uint16_t saveId);

  /// Days since the reference, rounded to the nearest (halves to even), so
  /// 12 hours is day 0, 36 hours day 2, 60 hours day 2. Without a reference
  /// yet, `now` becomes it and the answer is 0. Negative before the reference.
  int32_t GetCurrentDay(LocalDateTime now);
  /// Makes `now` day 0.
  void SetCurrentDay(LocalDateTime now);

 private:
  save::SavableAPI& _savable;
  uint16_t _saveId;
};

}  // namespace framework::time
