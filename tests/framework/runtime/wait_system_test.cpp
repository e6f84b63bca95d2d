// Waits: next frame at the earliest, contained failures, stopped waits,
// waits dropped with their scene, callbacks of destroyed receivers.
#include <gtest/gtest.h>

#include "common/harness.h"
#include "framework/runtime/wait_system.h"

using framework::runtime::Callback;
using framework::runtime::WaitSystem;

namespace {

// Tests WaitSystem by starting waits with counting callbacks and stepping the engine by hand.
// SetUp creates the system and a separate receiver object and runs one step before the test
// begins. Nothing is called between steps, so a test can check a counter, step, and check it
// again.
struct WaitTest : ::testing::Test {
  void SetUp() override {
    system = &t.NewScene().CreateObject("System").AddComponent<WaitSystem>();
    receiver = &t.engine().activeScene()->CreateObject("Receiver");
    t.Step();
  }
  // Holds n by reference, so the counter must live as long as the engine is still being stepped.
  Callback Count(int& n) {
    return Callback(*receiver, [&n] { ++n; });
  }
  testing_support::TestEngine t;
  WaitSystem* system = nullptr;
  platform::GameObject* receiver = nullptr;
};

TEST_F(WaitTest, ZeroSecondsAndFrameWaitsCallOnTheNextFrame) {
  int zero = 0, frame = 0;
  system->WaitRoutine(0, Count(zero));
  system->WaitFrameRoutine(Count(frame));
  EXPECT_EQ(zero + frame, 0);
  t.Step();
  EXPECT_EQ(zero, 1);
  EXPECT_EQ(frame, 1);
}

TEST_F(WaitTest, TimedWaitCallsAfterItsSecondsOfGameTime) {
  int n = 0;
  system->WaitRoutine(0.5f, Count(n));
  // A step is 1/60 s of game time, so 0.5 s takes 30 steps: 29 are too few and the next one calls.
  t.Step(29);
  EXPECT_EQ(n, 0);
  t.Step();
  EXPECT_EQ(n, 1);
}

TEST_F(WaitTest, ThrowingCallbackLogsOneErrorAndLaterWaitsStillWork) {
  system->WaitRoutine(0.1f, Callback(*receiver, [] { throw std::runtime_error("callback failed"); }));
  t.StepSeconds(0.2f);
  EXPECT_EQ(t.log().Count(platform::LogLevel::Error), 1);
  EXPECT_TRUE(t.log().Contains("a wait callback of 'Receiver'"));
#if defined(__linux__) && !defined(__EMSCRIPTEN__)  // where traces are recorded
  EXPECT_TRUE(t.log().Contains("thrown at\n  #0 "));
#endif
  int n = 0;
  system->WaitRoutine(0.1f, Count(n));
  t.StepSeconds(0.2f);
  EXPECT_EQ(n, 1);
}

TEST_F(WaitTest, StoppedWaitNeverCalls) {
  int n = 0;
  auto handle = system->WaitRoutine(0.2f, Count(n));
  // The wait of 0.2 s needs 12 steps, so it is still pending when it is stopped.
  t.Step(3);
  system->StopWait(handle);
  t.StepSeconds(1);
  EXPECT_EQ(n, 0);
}

// Both cases end silently: a callback without a receiver and one whose receiver is destroyed
// during the wait are skipped without an error in the log.
TEST_F(WaitTest, UnboundAndDestroyedReceiversAreNotCalled) {
  int unbound = 0, destroyed = 0;
  Callback noReceiver;
  noReceiver.fn = [&] { ++unbound; };
  system->WaitRoutine(0.1f, noReceiver);
  system->WaitRoutine(0.1f, Count(destroyed));
  t.engine().Destroy(*receiver);
  t.StepSeconds(0.5f);
  EXPECT_EQ(unbound + destroyed, 0);
  EXPECT_EQ(t.log().Count(platform::LogLevel::Error), 0);
}

TEST_F(WaitTest, PendingWaitIsDroppedWhenTheSceneChanges) {
  // Static so that the callback needs no capture; reset below because the value would survive a
  // repeated run in one process.
  static int calls = 0;
  calls = 0;
  system->WaitRoutine(0.2f, Callback(*system, [] { ++calls; }));
  t.NewScene("next");
  t.StepSeconds(1);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(t.engine().runningRoutineCount(), 0u);
}

}  // namespace
