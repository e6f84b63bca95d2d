// The program from boot to the first level, and its refusal of a broken
// scene list, through the same GameApp that posegame runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app/game_app.h"
#include "common/events.h"
#include "common/harness.h"
#include "game/sounds.h"
#include "platform/audio/audio_system.h"
#include "platform/sdk/sdk.h"

using testing_support::TempDir;

namespace {

int RunFrames(const std::filesystem::path& data, int frames, const std::filesystem::path& sceneList = {}) {
  app::Options o;
  o.headless = true;
  o.dataDir = data;
  o.frames = frames;
  o.sceneList = sceneList;
  app::GameApp game(o);
  if (!game.Init().empty()) return -1;
  return game.Run();
}

TEST(BootRun, FreshDataFolderGetsTheStartUpEventsInOrderAndASecondRunReplaysTheSavedLevel) {
  platform::sdk::SocialNetwork::ResetForTests();
  platform::sdk::AnalyticsService::ResetForTests();
  TempDir data;
  ASSERT_EQ(RunFrames(data.path(), 30), 0);
  std::vector<std::string> order;
  for (auto& e : testing_support::ReadEvents(data.path())) {
    std::string what = e["sdk"].get<std::string>() + " " + e["event"].get<std::string>();
    if (e["event"] == "progression") what += " " + e["status"].get<std::string>() + " " + e["level"].get<std::string>();
    order.push_back(what);
  }
  // The boot scene's own analytics facade initialises the service first; the
  // level's facade initialises it again, which the service passes over.
  std::vector<std::string> expected{"analytics init", "social init", "attribution start",
                                    "analytics progression Start 0001"};
  ASSERT_GE(order.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 4), expected);
  EXPECT_EQ(std::count(order.begin(), order.end(), "analytics init"), 1);
  for (auto& e : testing_support::ReadEvents(data.path()))
    if (e["sdk"] == "attribution") {
      EXPECT_EQ(e["environment"], "production");
      EXPECT_EQ(e["log_level"], "info");
      EXPECT_EQ(e["send_in_background"], true);
      EXPECT_FALSE(e.contains("app_token"));
    }

  platform::sdk::SocialNetwork::ResetForTests();
  platform::sdk::AnalyticsService::ResetForTests();
  ASSERT_EQ(RunFrames(data.path(), 30), 0);
  int starts = 0;
  for (auto& e : testing_support::ReadEvents(data.path()))
    starts += e["event"] == "progression" && e["level"] == "0001";
  EXPECT_EQ(starts, 2);
}

// A level may start with a handle already in its zone, whose cue plays in
// the level's first frame: the files read while the window opens are decoded
// before the boot scene runs.
TEST(BootRun, EveryCueIsLoadedBeforeTheFirstFrame) {
  TempDir data;
  app::Options o;
  o.headless = true;
  o.dataDir = data.path();
  app::GameApp game(o);
  ASSERT_EQ(game.Init(), "");
  for (int c = 0; c < game::kCueCount; ++c)
    EXPECT_TRUE(platform::AudioSystem::Of(game.engine()).HasClip(game::Sounds::FileOf(game::Cue(c)))) << c;
}

TEST(BootRun, MissingOrMalformedSceneFileIsRefusedWithALineNamingIt) {
  TempDir dir;
  std::ofstream(dir / "boot.json") << R"({"objects": []})";
  std::ofstream(dir / "bad.json") << R"({"objects": [ {"name": 3} ]})";
  std::ofstream(dir / "missing.json") << R"({"scenes": ["boot.json", "nowhere.json"]})";
  std::ofstream(dir / "malformed.json") << R"({"scenes": ["boot.json", "bad.json"]})";
  for (auto [list, file] : {std::pair{"missing.json", "nowhere.json"}, std::pair{"malformed.json", "bad.json"}}) {
    app::Options o;
    o.headless = true;
    o.dataDir = dir / "data";
    o.sceneList = dir / list;
    app::GameApp game(o);
    std::string error = game.Init();
    EXPECT_NE(error.find(file), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

}  // namespace
