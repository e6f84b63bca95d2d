// Local wall-clock date and time as a tick count: 100-nanosecond intervals
// since 00:00 on 1 January of the year 1, read from the local time with no
// time-zone marker. This is the timestamp the time services keep in the save
// store.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace framework::time {

using TickDuration = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

class LocalDateTime {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
  /// The last tick of 31 December 9999.
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

  /// Whether `ticks` lies within the years 1 to 9999.
  static bool IsValidTicks(int64_t ticks) { return ticks >= 0 && ticks <= kMaxTicks; }
  /// Throws std::out_of_range outside the years 1 to 9999.
  static LocalDateTime FromTicks(int64_t ticks);
  /// Throws std::out_of_range for a date that does not exist or lies outside
  /// the years 1 to 9999.
  static LocalDateTime FromDate(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0);
  /// The current local date and time of this machine.
  static LocalDateTime Now();

  int64_t Ticks() const { return _ticks; }

  friend LocalDateTime operator+(LocalDateTime t, TickDuration d) { return FromTicks(t._ticks + d.count()); }
  friend LocalDateTime operator-(LocalDateTime t, TickDuration d) { return FromTicks(t._ticks - d.count()); }
  friend bool operator==(LocalDateTime, LocalDateTime) = default;

 private:
  explicit LocalDateTime(int64_t ticks) : _ticks(ticks) {}
  int64_t _ticks;
};

/// Where the services read "now" from; tests substitute their own.
using LocalClock = std::function<LocalDateTime()>;

}  // namespace framework::time
