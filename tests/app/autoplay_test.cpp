// Whole runs of posegame with the autoplay bot: the shipped levels in order,
// the random levels after the last one, and a level the bot cannot solve.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "app/autoplay.h"
#include "app/game_app.h"
#include "common/events.h"
#include "common/harness.h"
#include "game/score_checker.h"
#include "platform/ik/two_bone_ik.h"
#include "platform/sdk/sdk.h"

using testing_support::TempDir;

namespace {

std::filesystem::path Fixture(const std::string& name) {
  return testing_support::AssetPath("../tests/fixtures/" + name);
}

/// The largest distance, in the active scene, between a limb end and its
/// handle, and between a handle and the centre of its zone.
struct PoseError {
  float limb = 0, zone = 0;
};
PoseError PoseErrorOf(platform::Scene& scene) {
  PoseError worst;
  for (platform::Behaviour* b : scene.behaviours()) {
    if (auto* ik = dynamic_cast<platform::TwoBoneIK*>(b))
      worst.limb = std::max(worst.limb, glm::distance(ik->end->position(), ik->target->position()));
    if (auto* zone = dynamic_cast<game::ScoreChecker*>(b))
      worst.zone =
          std::max(worst.zone, glm::distance(zone->transform().position(), zone->handle()->transform().position()));
  }
  return worst;
}

app::Options Autoplay(const std::filesystem::path& data, int levels, const std::filesystem::path& sceneList = {}) {
  app::Options o;
  o.headless = true;
  o.autoplay = true;
  o.levels = levels;
  o.dataDir = data;
  o.fixedDt = 0.0166667f;
  o.seed = 3;
  o.sceneList = sceneList;
  return o;
}

TEST(AutoplayRun, PlaysEveryLevelOfTheSceneListInOrderThroughThePointer) {
  platform::sdk::SocialNetwork::ResetForTests();
  std::string error;
  const platform::SceneList list = platform::SceneList::Load(testing_support::AssetPath("scenes/scenes.json"), error);
  ASSERT_EQ(error, "");
  const int levels = int(list.size()) - 1;
  TempDir data;
  platform::LogCapture log;
  app::GameApp game(Autoplay(data.path(), levels));
  ASSERT_EQ(game.Init(), "");
  // A level that cannot be completed stops the run with a line naming it.
  std::string failures;
  int code = game.Run();
  for (const auto& entry : log.Entries())
    if (entry.level == platform::LogLevel::Error) failures += entry.text + "\n";
  ASSERT_EQ(code, 0) << failures;
  std::vector<std::string> expected;
  for (int level = 1; level <= levels; ++level) {
    char number[16];
    std::snprintf(number, sizeof number, "%04d", level);
    expected.push_back(std::string("Start ") + number);
    expected.push_back(std::string("Complete ") + number);
  }
  EXPECT_EQ(testing_support::ProgressionReports(data.path()), expected);
  EXPECT_EQ(game.engine().prefs().GetInt("TotalFinishedScenes"), levels + 1);
  // Well under a minute of game time per level.
  EXPECT_LT(game.engine().time().time, levels * 15.0);
}

TEST(AutoplayRun, AfterTheLastLevelGoesOnWithRandomLevelsNeverTheBootScene) {
  platform::sdk::SocialNetwork::ResetForTests();
  TempDir data;
  app::Options o = Autoplay(data.path(), 5, Fixture("two_levels.json"));
  o.autoplay = false;  // this test drives its own bot, to watch every scene it plays
  app::GameApp game(o);
  ASSERT_EQ(game.Init(), "");
  platform::Engine& e = game.engine();
  app::Autoplay bot(e);
  std::vector<int> completed;  // build index of each level the bot finished
  bool inLevels = false;
  while (bot.levelsCompleted() < 5 && e.time().frameCount < 20000) {
    int before = bot.levelsCompleted();
    ASSERT_TRUE(bot.BeforeFrame()) << bot.failure();
    if (bot.levelsCompleted() > before) {
      completed.push_back(e.activeScene()->buildIndex());
      // By the time the next-level button is up, every hand and foot sits on
      // its handle, and every handle on the centre of its zone.
      PoseError error = PoseErrorOf(*e.activeScene());
      EXPECT_LT(error.limb, 0.005f);
      EXPECT_LT(error.zone, 0.005f);
    }
    e.Step(0.0166667f);
    inLevels |= e.activeScene()->buildIndex() >= 1;
    if (inLevels) {
      EXPECT_GE(e.activeScene()->buildIndex(), 1);
    }
    if (completed.size() >= 2) {
      EXPECT_GE(e.prefs().GetInt("CurrentScene"), 3);
    }
  }
  EXPECT_EQ(bot.levelsCompleted(), 5);
  ASSERT_EQ(completed.size(), 5u);
  EXPECT_EQ(completed[0], 1);
  EXPECT_EQ(completed[1], 2);
  EXPECT_EQ(e.prefs().GetInt("TotalFinishedScenes"), 6);
}

TEST(AutoplayRun, AnUnreachableZoneStopsTheRunWithALineNamingTheLevelAndTheHandle) {
  platform::sdk::SocialNetwork::ResetForTests();
  TempDir data;
  platform::LogCapture log;
  app::GameApp game(Autoplay(data.path(), 1, Fixture("unreachable.json")));
  ASSERT_EQ(game.Init(), "");
  EXPECT_NE(game.Run(), 0);
  ASSERT_EQ(log.Count(platform::LogLevel::Error), 1);
  std::string line;
  for (auto& entry : log.Entries())
    if (entry.level == platform::LogLevel::Error) line = entry.text;
  EXPECT_NE(line.find("level 'unreachable_level' (build index 1)"), std::string::npos) << line;
  EXPECT_NE(line.find("handle 'Hand_L'"), std::string::npos) << line;
  EXPECT_EQ(line.find('\n'), std::string::npos);
}

TEST(AutoplayRun, ALevelWithNoWayOnEndsTheRunAfterTheTimeLimit) {
  platform::sdk::SocialNetwork::ResetForTests();
  TempDir dir;
  // The first level without its next-level button.
  nlohmann::json level = nlohmann::json::parse(std::ifstream(testing_support::AssetPath("scenes/level1.json")));
  for (auto& object : level["objects"])
    if (object.contains("prefab"))
      object["prefab"] = (testing_support::AssetPath("scenes") / object["prefab"].get<std::string>()).string();
  for (auto& object : level["objects"])
    if (object.contains("prefab") && object["prefab"].get<std::string>().ends_with("level_ui.json"))
      object["overrides"]["LevelComplete/NextButton"]["active"] = false;
  std::ofstream(dir / "no_way_on.json") << level.dump();
  std::ofstream(dir / "list.json") << nlohmann::json{
      {"scenes", {testing_support::AssetPath("scenes/boot.json").string(), "no_way_on.json"}}};

  platform::LogCapture log;
  app::GameApp game(Autoplay(dir / "data", 1, dir / "list.json"));
  ASSERT_EQ(game.Init(), "");
  EXPECT_NE(game.Run(), 0);
  EXPECT_TRUE(log.Contains("level 'no_way_on' (build index 1): did not complete within 60 s"));
  EXPECT_LT(game.engine().time().time, app::Autoplay::kLevelTimeout + 5);
}

}  // namespace
