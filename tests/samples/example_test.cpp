// The project's Example scene: start menu, the game canvas, the win and lose
// buttons, FinishLevelHandler and both FinishViews, through the whole
// win/lose flow with pointer clicks.
#include <gtest/gtest.h>

#include "common/events.h"

#include "framework/levels/scene_progression.h"
#include "framework/ui/finish_level_handler.h"
#include "framework/ui/money_system.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "sample_scene.h"

using framework::ui::FinishLevelHandler;

namespace {

struct ExampleScene : ::testing::Test {
  bool Active(const std::string& path) { return s.Object(path).activeInHierarchy(); }
  std::string TextOf(const std::string& path) { return s.Object(path).GetComponent<platform::Text>()->text; }
  int Money() { return s.Object("System").GetComponent<framework::ui::MoneySystem>()->PlayerMoney(); }
  int Finished() { return s.e().prefs().GetInt(framework::levels::SceneProgression::kTotalFinishedScenesKey, 1); }
  /// Progression events with the given status in events.jsonl.
  int Progressions(const std::string& status) {
    int n = 0;
    for (const nlohmann::json& e : testing_support::ReadEvents(s.t.dataDir()))
      n += e["event"] == "progression" && e["status"] == status;
    return n;
  }
  void StartLevel() {
    s.t.Step();  // the menu's view shows after one frame
    ASSERT_TRUE(Active("UI/MainMenu"));
    s.t.TapAt({20, 20});  // an empty spot
  }
  samples_test::SampleScene s{"example"};
};

TEST_F(ExampleScene, StartHooksHideTheCanvasAndTheLastCallRoutineLogsOnTwoLaterFrames) {
  EXPECT_FALSE(Active("UI/Example/GameCanvas"));
  EXPECT_FALSE(Active("UI/WinView/Panel"));
  EXPECT_FALSE(Active("UI/LoseView/Panel"));
  s.t.Step(3);
  auto& lines = s.t.log().Entries();
  std::vector<std::string> calls;
  for (auto& line : lines)
    if (line.text.rfind("CallFromWaitRoutine", 0) == 0) calls.push_back(line.text);
  EXPECT_EQ(calls, (std::vector<std::string>{"CallFromWaitRoutine1", "CallFromWaitRoutine2"}));
}

TEST_F(ExampleScene, WinShowsTheWinViewTwoSecondsLaterWithTheMoneyAndTheNextButtonLoadsTheNextLevel) {
  StartLevel();
  EXPECT_FALSE(Active("UI/MainMenu"));
  EXPECT_TRUE(Active("UI/Example/GameCanvas"));
  EXPECT_EQ(TextOf("UI/Example/GameCanvas/Label"), "Game Loop");

  s.t.TapAt(s.CenterOf("UI/Example/GameCanvas/WinButton"));
  EXPECT_FALSE(Active("UI/Example/GameCanvas"));
  EXPECT_EQ(TextOf("UI/Example/GameCanvas/Label"), "Win");
  s.t.StepSeconds(1.9f);
  EXPECT_FALSE(Active("UI/WinView/Panel"));
  EXPECT_EQ(Money(), 0);
  s.t.StepSeconds(0.2f);
  EXPECT_TRUE(Active("UI/WinView/Panel"));
  EXPECT_FALSE(Active("UI/LoseView/Panel"));
  EXPECT_TRUE(Active("UI/WinView/Panel/Earn"));
  EXPECT_EQ(TextOf("UI/WinView/Panel/Earn/Amount"), "$20");
  EXPECT_EQ(TextOf("UI/WinView/Panel/Level"), "Level 1");
  EXPECT_EQ(Money(), 20);

  platform::GameObject* before = &s.Object("UI/WinView");
  s.t.TapAt(s.CenterOf("UI/WinView/Panel/Button"));
  s.t.Step();
  EXPECT_EQ(Finished(), 2);
  EXPECT_EQ(Progressions("Complete"), 1);
  ASSERT_EQ(s.scene().buildIndex(), 1);
  EXPECT_NE(&s.Object("UI/WinView"), before);  // a fresh copy of the level
  s.t.Step();
  EXPECT_FALSE(Active("UI/WinView/Panel"));
  EXPECT_EQ(Money(), 20);  // the new scene's MoneySystem reads the stored balance
}

TEST_F(ExampleScene, LoseReportsTheFailureAndShowsTheLoseViewWithoutTheEarningsAndReplayReloads) {
  StartLevel();
  s.t.TapAt(s.CenterOf("UI/Example/GameCanvas/LoseButton"));
  EXPECT_EQ(TextOf("UI/Example/GameCanvas/Label"), "Lose");
  s.t.StepSeconds(2.1f);
  EXPECT_TRUE(Active("UI/LoseView/Panel"));
  EXPECT_FALSE(Active("UI/WinView/Panel"));
  EXPECT_FALSE(Active("UI/LoseView/Panel/Earn"));
  EXPECT_EQ(TextOf("UI/LoseView/Panel/Earn/Amount"), "$20");
  EXPECT_EQ(Money(), 0);
  EXPECT_EQ(Progressions("Fail"), 1);

  s.t.TapAt(s.CenterOf("UI/LoseView/Panel/Button"));
  s.t.Step();
  EXPECT_EQ(Finished(), 1);
  EXPECT_EQ(Progressions("Fail"), 2);  // the analytics service counts a restart as a failed attempt
  EXPECT_FALSE(Active("UI/LoseView/Panel"));
}

TEST_F(ExampleScene, PressingWinTwiceFiresTwoSignalsButTheWinFlowRunsOnce) {
  int fired = 0;
  s.Bus().Sub<FinishLevelHandler::FinishSignal>([&](FinishLevelHandler::FinishSignal f) {
    ++fired;
    EXPECT_TRUE(f.IsWin);
    EXPECT_EQ(f.AmountOfPoints, 20);
    EXPECT_TRUE(f.ShowPoints);
  });
  StartLevel();
  // The button hides with the canvas at the first press, so the second
  // press goes to its bound operation directly.
  platform::Event& onClick = s.Object("UI/Example/GameCanvas/WinButton").GetComponent<platform::Button>()->onClick;
  onClick.Invoke();
  onClick.Invoke();
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(s.t.log().CountContaining("Ignore second time call"), 1);
  s.t.StepSeconds(5);
  EXPECT_EQ(Money(), 20);
  EXPECT_TRUE(Active("UI/WinView/Panel"));
  EXPECT_FALSE(Active("UI/LoseView/Panel"));
}

}  // namespace
