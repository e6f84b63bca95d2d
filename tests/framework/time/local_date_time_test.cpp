// Tick counts of local dates and of the local clock.
#include "framework/time/local_date_time.h"

#include <time.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace framework::time {
namespace {

// Checks the conversion of calendar dates to tick counts, the limits of the accepted range, and
// that the current time is local time. The expected values are fixed numbers or come from the C
// library's clock.
TEST(LocalDateTime, DatesCountTicksFromTheFirstDayOfYearOne) {
  EXPECT_EQ(LocalDateTime::FromDate(1, 1, 1).Ticks(), 0);
  EXPECT_EQ(LocalDateTime::FromDate(2000, 1, 1).Ticks(), 630'822'816'000'000'000);
  EXPECT_EQ(LocalDateTime::FromDate(2024, 2, 29, 13, 5, 7).Ticks(),
            LocalDateTime::FromDate(2024, 2, 29).Ticks() + (13 * 3600 + 5 * 60 + 7) * LocalDateTime::kTicksPerSecond);
  // A second has 10,000,000 ticks, so the last tick of year 9999 lies 9,999,999 after its last
  // full second.
  EXPECT_EQ(LocalDateTime::FromDate(9999, 12, 31, 23, 59, 59).Ticks() + 9'999'999, LocalDateTime::kMaxTicks);
}

TEST(LocalDateTime, ValuesOutsideTheYearsOneTo9999AreRefused) {
  EXPECT_THROW(LocalDateTime::FromTicks(-1), std::out_of_range);
  EXPECT_THROW(LocalDateTime::FromTicks(LocalDateTime::kMaxTicks + 1), std::out_of_range);
  EXPECT_THROW(LocalDateTime::FromDate(0, 12, 31), std::out_of_range);
  EXPECT_THROW(LocalDateTime::FromDate(10000, 1, 1), std::out_of_range);
  EXPECT_THROW(LocalDateTime::FromDate(2023, 2, 29), std::out_of_range);
}

TEST(LocalDateTime, NowIsTheLocalWallClockTime) {
  time_t t = ::time(nullptr);
  tm local{};
  localtime_r(&t, &local);
  // The tm fields count years from 1900 and months from 0, hence the two corrections.
  int64_t expected = LocalDateTime::FromDate(local.tm_year + 1900, unsigned(local.tm_mon + 1), unsigned(local.tm_mday),
                                             local.tm_hour, local.tm_min, local.tm_sec)
                         .Ticks();
  // The expected value was read earlier and lacks the fraction of a second, so the difference
  // cannot be negative in normal running and may pass one second slightly.
  int64_t diff = LocalDateTime::Now().Ticks() - expected;
  EXPECT_GE(diff, 0);
  EXPECT_LT(diff, 2 * LocalDateTime::kTicksPerSecond);
}

}  // namespace
}  // namespace framework::time
