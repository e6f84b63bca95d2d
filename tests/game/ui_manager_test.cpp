// The game state machine: edge detection on the shared state, the entry
// actions with their delays, the reset at scene start, and the buttons.
#include <gtest/gtest.h>

#include "common/events.h"

#include "framework/ui/start_menu.h"
#include "game/level_fixture.h"
#include "game/signals.h"
#include "game/ui_manager.h"

using game::UIManager;
using State = UIManager::GameState;

namespace {

const char* kScreens = R"(
  {"name": "GameManager", "components": [{"type": "UIManager", "mainMenuScreen": "MainMenu", "hudScreen": "HUD",
     "levelCompleteScreen": "LevelComplete", "draggableCirclesParent": "Circles"}]},
  {"name": "MainMenu"}, {"name": "HUD", "active": false}, {"name": "LevelComplete", "active": false},
  {"name": "Circles"})";

struct UIManagerTest : ::testing::Test {
  void SetUp() override {
    f.Load(kScreens);
    ASSERT_EQ(f.error, "");
    f.engine.Step();
    f.Bus().Sub<framework::ui::StartMenu::OnStartLevel>([this](auto) { seen.push_back("OnStartLevel"); });
    f.Bus().Sub<game::FinishDraw>([this](game::FinishDraw) {
      seen.push_back(std::string("FinishDraw, circles ") + (Active("Circles") ? "shown" : "hidden"));
    });
  }
  bool Active(const char* path) { return f.Find(path).activeSelf(); }
  UIManager& manager() { return f.Get<UIManager>("GameManager"); }

  testing_support::LevelFixture f;
  std::vector<std::string> seen;
};

TEST_F(UIManagerTest, OnlyTheValueFoundAtTheCheckRunsItsEntryAction) {
  // Two changes between checks: only the last one counts.
  UIManager::currentState = State::Game;
  UIManager::currentState = State::LevelComplete;
  f.engine.Step();
  EXPECT_EQ(seen, std::vector<std::string>{"FinishDraw, circles shown"});
  // A change that comes back to the value seen last runs nothing.
  UIManager::currentState = State::Game;
  UIManager::currentState = State::LevelComplete;
  f.engine.Step();
  EXPECT_EQ(seen.size(), 1u);
  // States without an entry action are still remembered as seen.
  UIManager::currentState = State::PreGame;
  f.engine.Step();
  EXPECT_EQ(manager().previous(), State::PreGame);
  UIManager::currentState = State::Menu;
  f.Find("MainMenu").SetActive(false);
  f.engine.Step();
  EXPECT_TRUE(Active("MainMenu"));
}

TEST_F(UIManagerTest, PlayButtonStartsTheLevelOnceAndShowsTheHudAQuarterSecondLater) {
  manager().OnPlayButton();
  EXPECT_TRUE(seen.empty());  // the entry action waits for the check
  f.engine.Step();
  manager().OnPlayButton();
  EXPECT_EQ(seen, std::vector<std::string>{"OnStartLevel"});
  EXPECT_TRUE(Active("MainMenu"));
  f.engine.StepSeconds(0.2f);
  EXPECT_TRUE(Active("MainMenu"));
  EXPECT_FALSE(Active("HUD"));
  f.engine.StepSeconds(0.06f);
  EXPECT_FALSE(Active("MainMenu"));
  EXPECT_TRUE(Active("HUD"));
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(UIManagerTest, LevelCompleteCelebratesThenHidesTheMarkersAndShowsItsScreenTwoSecondsLater) {
  f.Find("HUD").SetActive(true);
  UIManager::currentState = State::LevelComplete;
  f.engine.Step();
  // Every FinishDraw receiver ran while the markers were still up, and they
  // went in the same frame.
  EXPECT_EQ(seen, std::vector<std::string>{"FinishDraw, circles shown"});
  EXPECT_FALSE(Active("Circles"));
  f.engine.StepSeconds(1.95f);
  EXPECT_TRUE(Active("HUD"));
  EXPECT_FALSE(Active("LevelComplete"));
  f.engine.StepSeconds(0.06f);
  EXPECT_FALSE(Active("HUD"));
  EXPECT_TRUE(Active("LevelComplete"));
}

TEST(UIManagerStart, ANewLevelStartsInNoneWhateverThePreviousLevelLeft) {
  UIManager::currentState = State::LevelComplete;
  testing_support::LevelFixture f;
  f.Load(kScreens);
  ASSERT_EQ(f.error, "");
  f.engine.Step(3);
  EXPECT_EQ(UIManager::currentState, State::None);
  EXPECT_TRUE(f.Find("Circles").activeSelf());  // no entry action ran
}

TEST_F(UIManagerTest, ButtonsRestartAndGoOnThroughTheSceneProgression) {
  // Build index 1 and 2 are both this level's file.
  f.e().SetSceneList(platform::SceneList({f.dir / "level.json", f.dir / "level.json", f.dir / "level.json"}));
  f.e().prefs().SetInt("TotalFinishedScenes", 5);
  manager().RestartLevel();
  f.engine.Step(2);
  // Once with the build index of the level, once with the level number.
  EXPECT_EQ(testing_support::ProgressionReports(f.engine.dataDir()),
            (std::vector<std::string>{"Start 0001", "Fail 0001", "Fail 0005", "Start 0005"}));
  EXPECT_EQ(f.e().activeScene()->buildIndex(), 1);

  manager().LoadNextLevel();
  f.engine.Step(2);
  EXPECT_EQ(f.e().activeScene()->buildIndex(), 2);
  EXPECT_EQ(testing_support::ProgressionReports(f.engine.dataDir()).back(), "Start 0006");
  EXPECT_EQ(f.e().prefs().GetInt("TotalFinishedScenes"), 6);
}

}  // namespace
