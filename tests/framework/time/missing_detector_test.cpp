// The missing-time check: gaps of more than one second between frames, also
// across runs, and what is never reported.
#include "framework/time/missing_detector.h"

#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "store_fixture.h"

namespace framework::time {
namespace {

using namespace std::chrono_literals;

// Checks how the missing-time detector reports gaps to a handler and what it leaves in the store
// under this id. Each frame moves the hand-driven clock and then runs the time service, which
// calls the detector. Tests that need a time from an earlier run save it before the detector is
// created.
constexpr uint16_t kId = 40;

struct Handler final : IMissingHandler {
  void OnMissing(double seconds) override { reports.push_back(seconds); }
  std::vector<double> reports;
};

class Missing : public testing::Test, protected StoreAndClock {
 protected:
  TimeService service;
  Handler handler;
  std::unique_ptr<MissingDetector> detector;

  void Start() {
    detector = std::make_unique<MissingDetector>(store, service, kId, clock);
    detector->Register(handler);
  }
  void Frame(TickDuration after) {
    // The gap is made by the clock alone; the frame time passed below stays at 0.016 whatever the
    // gap is.
    now = now + after;
    service.UpdateFromMono(0.016f);
  }
};

TEST_F(Missing, TheFirstCheckOnAnEmptyStoreReportsNothingAndStoresNow) {
  Start();
  Frame(0s);
  EXPECT_TRUE(handler.reports.empty());
  EXPECT_EQ(store.GetLong(kId, 0), now.Ticks());
}

TEST_F(Missing, APauseSinceTheLastRunIsReportedOnceOnTheFirstFrame) {
  store.SaveLong(kId, (now - 10min).Ticks());
  Start();
  Frame(0s);
  // Only 16 ms after the previous check, so the ten minutes, 600 seconds, are not reported again.
  Frame(16ms);
  EXPECT_EQ(handler.reports, (std::vector<double>{600.0}));
}

TEST_F(Missing, OnlyFramesLongerThanOneSecondAreReported) {
  Start();
  Frame(0s);
  Frame(1s);  // exactly one second: not reported
  Frame(1500ms);
  Frame(-1h);  // a clock moved backwards reports nothing
  EXPECT_EQ(handler.reports, (std::vector<double>{1.5}));
}

TEST_F(Missing, AValueThatIsNotATimestampIsIgnoredAndReplaced) {
  // Tick counts start at 0, so a negative value is no timestamp.
  store.SaveLong(kId, -5);
  Start();
  platform::LogCapture log;
  Frame(0s);
  EXPECT_TRUE(handler.reports.empty());
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
  EXPECT_EQ(store.GetLong(kId, 0), now.Ticks());
}

TEST_F(Missing, ADestroyedDetectorLeavesTheService) {
  Start();
  detector.reset();
  // An hour would be reported if the detector were still registered.
  Frame(1h);
  EXPECT_TRUE(handler.reports.empty());
}

}  // namespace
}  // namespace framework::time
