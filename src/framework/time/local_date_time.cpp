// Conversions between local dates, the system clock and ticks.
#include "framework/time/local_date_time.h"

#include <time.h>

#include <stdexcept>
#include <string>

namespace framework::time {
namespace {

// Ticks at 1970-01-01 00:00, where the system clock counts from.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

}  // namespace

LocalDateTime LocalDateTime::FromTicks(int64_t ticks) {
  // Arithmetic and date building end here too, so a result out of range throws instead of being
  // stored.
  if (!IsValidTicks(ticks)) throw std::out_of_range("tick count " + std::to_string(ticks) + " is not a date");
  return LocalDateTime(ticks);
}

LocalDateTime LocalDateTime::FromDate(int year, unsigned month, unsigned day, int hour, int minute, int second) {
  using namespace std::chrono;
  year_month_day date{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)};
  // Tests the int, since chrono's year keeps a narrower value. ok() turns down days such as 30
  // February.
  if (year < 1 || year > 9999 || !date.ok()) throw std::out_of_range("not a date of the years 1 to 9999");
  int64_t days = sys_days(date).time_since_epoch().count();
  // Days are negative before 1970. The time parts are not range-checked and simply carry: hour 24
  // gives midnight of the next day.
  int64_t seconds = days * 86'400 + int64_t(hour) * 3600 + int64_t(minute) * 60 + second;
  return FromTicks(kUnixEpochTicks + seconds * kTicksPerSecond);
}

LocalDateTime LocalDateTime::Now() {
  auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  time_t seconds = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count();
  tm local{};
  localtime_r(&seconds, &local);
  // Whole seconds serve only to look up the offset; the ticks keep the fraction. At two hours east
  // of UTC, 7200 seconds are added. As the offset follows daylight saving, a later call can return
  // an earlier time.
  int64_t utcTicks = std::chrono::duration_cast<TickDuration>(sinceEpoch).count();
  return FromTicks(kUnixEpochTicks + utcTicks + int64_t(local.tm_gmtoff) * kTicksPerSecond);
}

}  // namespace framework::time
