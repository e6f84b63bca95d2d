// Choosing between vertical sync and sleeping, and the sleep schedule.
#include "platform/window/frame_pacer.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using namespace std::chrono_literals;

TEST(FramePacer, UsesVsyncWhenTheDisplayRateFitsTheTargetAndSleepsOtherwise) {
  struct Case {
    bool vsync;
    int refresh, target;
    int interval;
    bool sleep;
  };
  const Case cases[] = {
      {true, 60, 60, 1, false}, {true, 59, 60, 1, false}, {true, 120, 60, 2, false}, {true, 240, 60, 4, false},
      {true, 144, 60, 1, true}, {true, 75, 60, 1, true},  {true, 30, 60, 1, false},  {true, 0, 60, 1, true},
      {false, 60, 60, 0, true}, {true, 144, 0, 1, false}, {false, 60, 0, 0, false},
  };
  for (const Case& c : cases) {
    const auto plan = FramePacer::Choose(c.vsync, c.refresh, c.target);
    EXPECT_EQ(plan.swapInterval, c.interval) << c.vsync << " " << c.refresh << " Hz for " << c.target;
    EXPECT_EQ(plan.sleep, c.sleep) << c.vsync << " " << c.refresh << " Hz for " << c.target;
  }
}

TEST(FramePacer, SleepsUntilEachFrameIsDueAndStartsOverAfterALongStall) {
  FramePacer pacer(50);  // 20 ms frames
  const auto t0 = FramePacer::Clock::time_point{} + 1s;
  EXPECT_EQ(pacer.Next(t0), 0ms);
  EXPECT_EQ(pacer.Next(t0 + 5ms), 15ms);   // due at 20
  EXPECT_EQ(pacer.Next(t0 + 30ms), 10ms);  // due at 40
  EXPECT_EQ(pacer.Next(t0 + 65ms), 0ms);   // late for 60, within a frame: no catching up...
  EXPECT_EQ(pacer.Next(t0 + 70ms), 10ms);  // ...and the schedule holds (due at 80)
  EXPECT_EQ(pacer.Next(t0 + 200ms), 0ms);  // a stall: new schedule from here
  EXPECT_EQ(pacer.Next(t0 + 210ms), 10ms);
  FramePacer unlimited(0);
  EXPECT_EQ(unlimited.Next(t0), 0ms);
  EXPECT_EQ(unlimited.Next(t0 + 1ms), 0ms);
}

}  // namespace
}  // namespace platform
