// The driver behaviour, stepped through engine frames: updaters receive the
// scaled frame time once per frame while the behaviour is enabled.
#include "framework/time/time_service_mono.h"

#include <gtest/gtest.h>

#include "common/harness.h"
#include "framework/time/register.h"

namespace framework::time {
namespace {

struct Recorder final : IUpdater {
  void OnUpdate(float deltaTime) override { frames.push_back(deltaTime); }
  std::vector<float> frames;
};

struct TimeServiceMonoTest : testing::Test {
  TimeServiceMonoTest() { RegisterComponents(); }
  testing_support::TestEngine t;
  TimeServiceMono& mono = t.NewScene().CreateObject("Time").AddComponent<TimeServiceMono>();
  Recorder recorder;
};

TEST_F(TimeServiceMonoTest, UpdatersReceiveTheScaledFrameTimeEveryFrame) {
  mono.Register(recorder);
  t.engine().time().timeScale = 0.5f;
  t.Step(2, 0.02f);
  EXPECT_EQ(recorder.frames, (std::vector<float>{0.01f, 0.01f}));
}

TEST_F(TimeServiceMonoTest, UnregisteredOrDisabledMeansNoCalls) {
  mono.Register(recorder);
  t.Step();
  mono.SetEnabled(false);
  t.Step();
  mono.SetEnabled(true);
  mono.UnRegister(recorder);
  t.Step();
  EXPECT_EQ(recorder.frames.size(), 1u);
}

}  // namespace
}  // namespace framework::time
