// Routines: run to the first wait at once, wait scaled seconds, frames and
// conditions, stop by handle, end with their owner; a routine stopped while
// it runs (by itself, by one it started, by its own wait condition) ends at
// its next suspension.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/harness.h"
#include "platform/core/engine.h"

using platform::Routine;
using testing_support::TestEngine;

namespace {

class Runner : public platform::Behaviour {
 public:
  std::vector<std::string> log;
  bool flag = false;
  Routine Steps() {
    log.push_back("begin");
    co_await platform::NextFrame{};
    log.push_back("frame");
    co_await platform::WaitForSeconds{0.25f};
    log.push_back("seconds");
    co_await platform::WaitUntil{[this] { return flag; }};
    log.push_back("condition");
  }
  Routine Throws() {
    co_await platform::NextFrame{};
    throw std::runtime_error("inside a routine");
  }
  Routine ZeroWait() {
    co_await platform::WaitForSeconds{0};
    log.push_back("zero");
  }
  // Logs `name` each frame until it is stopped; stops all routines of its
  // behaviour in its first run, or in its first resume by the engine.
  Routine StopsAll(std::string name, bool inFirstRun) {
    if (inFirstRun) StopAllRoutines();
    log.push_back(name);
    for (;;) {
      co_await platform::NextFrame{};
      if (!inFirstRun) StopAllRoutines();
      log.push_back(name);
    }
  }
  Routine StartsAStopper() {
    struct Ended {
      std::vector<std::string>& log;
      ~Ended() { log.push_back("outer ended"); }
    } ended{log};
    log.push_back("outer");
    StartRoutine(StopsAll("inner", true));
    log.push_back("outer after");
    co_await platform::NextFrame{};
    log.push_back("outer resumed");
  }
  Routine StopsInItsCondition() {
    co_await platform::WaitUntil{[this] {
      StopAllRoutines();
      return true;
    }};
    log.push_back("after condition");
  }
  // Started once from Update, before the engine's pass of that frame.
  bool startInUpdate = false;
  void Update() override {
    if (std::exchange(startInUpdate, false)) StartRoutine(Steps());
  }
};

struct RoutineTest : ::testing::Test {
  TestEngine t;
  Runner* runner = nullptr;
  void SetUp() override {
    runner = &t.NewScene().CreateObject("R").AddComponent<Runner>();
    // Gets the object's first frame over with before a test starts a routine.
    t.Step();
  }
};

TEST_F(RoutineTest, RunsToFirstWaitThenFollowsItsWaits) {
  runner->StartRoutine(runner->Steps());
  EXPECT_EQ(runner->log, (std::vector<std::string>{"begin"}));
  t.Step();
  EXPECT_EQ(runner->log.back(), "frame");
  t.Step(14);  // 14/60 s < 0.25 s
  EXPECT_EQ(runner->log.back(), "frame");
  t.Step();  // 15/60 s
  EXPECT_EQ(runner->log.back(), "seconds");
  // The flag is still false, so three more steps must leave the log at three entries.
  t.Step(3);
  EXPECT_EQ(runner->log.size(), 3u);
  runner->flag = true;
  t.Step();
  EXPECT_EQ(runner->log.back(), "condition");
  EXPECT_EQ(t.engine().runningRoutineCount(), 0u);
}

TEST_F(RoutineTest, ZeroSecondsResumesOnTheNextFrame) {
  runner->StartRoutine(runner->ZeroWait());
  EXPECT_TRUE(runner->log.empty());
  t.Step();
  EXPECT_EQ(runner->log, (std::vector<std::string>{"zero"}));
}

TEST_F(RoutineTest, StartedInAFramesUpdateResumesOnTheNextFrame) {
  runner->startInUpdate = true;
  t.Step();
  EXPECT_EQ(runner->log, (std::vector<std::string>{"begin"}));
  t.Step();
  EXPECT_EQ(runner->log.back(), "frame");
}

TEST_F(RoutineTest, StoppedWhileRunningItEndsAtItsNextWait) {
  // By itself, in its first run and in a later resume.
  for (bool inFirstRun : {true, false}) {
    runner->log.clear();
    runner->StartRoutine(runner->StopsAll("self", inFirstRun));
    t.Step(3);
    EXPECT_EQ(runner->log, (std::vector<std::string>(inFirstRun ? 1 : 2, "self")));
    EXPECT_EQ(t.engine().runningRoutineCount(), 0u);
  }
  // By a routine it started: both run on to their next wait.
  runner->log.clear();
  runner->StartRoutine(runner->StartsAStopper());
  t.Step(3);
  EXPECT_EQ(runner->log, (std::vector<std::string>{"outer", "inner", "outer after", "outer ended"}));
  EXPECT_EQ(t.engine().runningRoutineCount(), 0u);
  // By its own wait condition.
  runner->log.clear();
  runner->StartRoutine(runner->StopsInItsCondition());
  t.Step(3);
  EXPECT_TRUE(runner->log.empty());
  EXPECT_EQ(t.engine().runningRoutineCount(), 0u);
}

TEST_F(RoutineTest, StoppedRoutineNeverResumes) {
  auto handle = runner->StartRoutine(runner->Steps());
  runner->StopRoutine(handle);
  t.Step(30);
  EXPECT_EQ(runner->log, (std::vector<std::string>{"begin"}));
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerEndsItsRoutines) {
  runner->StartRoutine(runner->Steps());
  runner->gameObject().SetActive(false);
  // Switching the object on again must not revive the routine that ended when it was switched off.
  runner->gameObject().SetActive(true);
  t.Step(30);
  EXPECT_EQ(runner->log, (std::vector<std::string>{"begin"}));
  runner->StartRoutine(runner->Steps());
  t.engine().Destroy(runner->gameObject());
  t.Step(30);
  // Asks the engine and not the runner, which was destroyed during the steps above and must not be
  // touched.
  EXPECT_EQ(t.engine().runningRoutineCount(), 0u);
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineWithOneErrorLine) {
  // The exception comes after a wait, so it is thrown inside a later Step and not in StartRoutine.
  // Of the three steps only one may log it.
  runner->StartRoutine(runner->Throws());
  t.Step(3);
  EXPECT_EQ(t.log().Count(platform::LogLevel::Error), 1);
  EXPECT_TRUE(t.log().Contains("inside a routine"));
  EXPECT_EQ(t.engine().runningRoutineCount(), 0u);
}

}  // namespace
