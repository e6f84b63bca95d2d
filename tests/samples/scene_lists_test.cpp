// Every sample's scene list runs in the program as `posegame --scene-list`
// would run it: boot, hand-over to the sample, a few hundred quiet frames.
#include <gtest/gtest.h>

#include "app/game_app.h"
#include "common/harness.h"

namespace {

class SampleSceneList : public ::testing::TestWithParam<const char*> {};

TEST_P(SampleSceneList, BootsIntoTheSampleAndRunsWithoutErrors) {
  testing_support::TempDir data;
  platform::LogCapture log;
  app::Options o;
  o.headless = true;
  o.dataDir = data.path();
  o.frames = 300;
  o.fixedDt = 1.0f / 60.0f;
  o.sceneList = testing_support::AssetPath(std::string("scenes/samples/") + GetParam() + ".scenes.json");
  app::GameApp game(o);
  ASSERT_EQ(game.Init(), "");
  EXPECT_EQ(game.Run(), 0);
  EXPECT_EQ(game.engine().time().frameCount, 300u);
  ASSERT_NE(game.engine().activeScene(), nullptr);
  EXPECT_EQ(game.engine().activeScene()->buildIndex(), 1);
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0);
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleSceneList, ::testing::Values("di", "signals", "pool", "money", "example"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
