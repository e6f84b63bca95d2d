// Day numbers: spans of 24 hours from the reference, rounded halves to even.
#include "framework/time/daily_detector.h"

#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "store_fixture.h"

namespace framework::time {
namespace {

// Checks the day number that the detector derives from a reference time kept in a save store under
// this id. Times are passed in directly, so no test waits for the real clock.
constexpr uint16_t kId = 41;

class Daily : public testing::Test, protected StoreAndClock {
 protected:
  DailyDetector detector{store, kId};
};

TEST_F(Daily, DaysAreCountedFromTheReferenceAndRoundedHalvesToEven) {
  detector.SetCurrentDay(now);
  struct Case {
    int hours, day;
  };
  // 12 h is 0.5 day and gives 0, 36 h is 1.5 and gives 2, 60 h is 2.5 and gives 2, 84 h is 3.5 and
  // gives 4.
  for (Case c : {Case{0, 0}, Case{11, 0}, Case{12, 0}, Case{13, 1}, Case{36, 2}, Case{60, 2}, Case{61, 3}, Case{84, 4},
                 Case{-36, -2}, Case{24 * 400, 400}}) {
    EXPECT_EQ(detector.GetCurrentDay(now + std::chrono::hours(c.hours)), c.day) << c.hours << " h";
  }
}

TEST_F(Daily, TheFirstQuestionWithoutAReferenceMakesNowDayZero) {
  EXPECT_EQ(detector.GetCurrentDay(now), 0);
  EXPECT_EQ(detector.GetCurrentDay(now + std::chrono::hours(49)), 2);
}

TEST_F(Daily, AValueThatIsNotATimestampRestartsTheCountFromNow) {
  // One tick past the largest valid timestamp.
  store.SaveLong(kId, LocalDateTime::kMaxTicks + 1);
  platform::LogCapture log;
  EXPECT_EQ(detector.GetCurrentDay(now), 0);
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
  EXPECT_EQ(detector.GetCurrentDay(now + std::chrono::hours(24)), 1);
}

}  // namespace
}  // namespace framework::time
