// The end of a level: the delayed win and lose steps, the one-signal rule,
// the views' contents, and the money balance with its stored value.
#include <gtest/gtest.h>

#include <limits>
#include "common/events.h"

#include <nlohmann/json.hpp>

#include "framework/ui/finish_level_handler.h"
#include "framework/ui/finish_view.h"
#include "ui_scene.h"

using framework::ui::FinishLevelHandler;
using framework::ui::FinishView;
using framework::ui::MoneySystem;
using platform::LogLevel;
using ui_test::SetField;

namespace {

using Finish = FinishLevelHandler::FinishSignal;

/// Counts the presses that a view's button passes on.
struct PressProbe : platform::Behaviour {
  int presses = 0;
  void Press() { ++presses; }
  static void Reflect(platform::TypeBuilder<PressProbe>& t) {
    t.Base<platform::Behaviour>();
    // The name given here is the one the scene data uses to bind a view's button to this method.
    t.Method("Press", &PressProbe::Press);
  }
};

// Builds a scene with both views, their labels and the handler, but leaves starting it to each
// test, so that stored values and component fields can be set first. After that a test fires the
// finish signal, steps the engine past the delay and reads the result from the objects, the
// balance and the event file.
struct FinishLevelTest : ::testing::Test {
  void SetUp() override {
    // The registry outlives a single test, so the type is added only the first time.
    if (!platform::TypeRegistry::Instance().Find<PressProbe>())
      platform::TypeRegistry::Instance().Register<PressProbe>("TestPressProbe");
    BuildScene();
  }
  /// A win view and a lose view, each with its earnings block and labels.
  void BuildScene() {
    // Without this, make_unique would build the new scene while the old one still existed, as the
    // assignment frees the old one last.
    scene.reset();  // one engine at a time
    scene = std::make_unique<ui_test::UiScene>();
    ui_test::UiScene& s = *scene;
    s.Build();
    s.Object("UI");
    for (const char* name : {"Win", "Lose"}) {
      std::string root = std::string("UI/") + name;
      s.Object(root);
      s.Object(root + "/Panel");
      s.Object(root + "/Panel/Earn");
      s.Add<platform::Text>(root + "/Panel/Earn/Amount");
      s.Add<platform::Text>(root + "/Panel/Level");
      auto& view = s.Add<FinishView>(root);
      SetField(view, "_view", root + "/Panel");
      SetField(view, "_earn", root + "/Panel/Earn");
      SetField(view, "_earnText", root + "/Panel/Earn/Amount");
      SetField(view, "_levelText", root + "/Panel/Level");
    }
    probe = &s.Add<PressProbe>("Probe");
    // Only the win view's button is bound; the lose view keeps an empty binding, which the button
    // test relies on.
    SetField(*s.scene().Find("UI/Win")->GetComponent<FinishView>(), "_onPress",
             {{{"object", "Probe"}, {"component", "TestPressProbe"}, {"method", "Press"}}});
    handler = &s.Add<FinishLevelHandler>("Finish");
    SetField(*handler, "_success", "UI/Win");
    SetField(*handler, "_fail", "UI/Lose");
  }
  // The result is dereferenced unchecked, so the path must name an object that exists in the
  // scene.
  platform::GameObject& Find(const std::string& path) { return *scene->scene().Find(path); }
  // Reads the object's own flag, not that of its parents: the earnings block can count as active
  // inside a hidden panel.
  bool Active(const std::string& path) { return Find(path).activeSelf(); }
  std::string Label(const std::string& path) { return Find(path).GetComponent<platform::Text>()->text; }
  FinishView& View(const char* name) { return *Find(std::string("UI/") + name).GetComponent<FinishView>(); }
  /// The level failures that reached the analytics service.
  std::vector<std::string> FailReports() {
    std::vector<std::string> out;
    // Keeps failures only, in the order they were written, with the level as its padded text.
    for (const nlohmann::json& e : testing_support::ReadEvents(scene->t().dataDir()))
      if (e["event"] == "progression" && e["status"] == "Fail") out.push_back(e["level"].get<std::string>());
    return out;
  }

  std::unique_ptr<ui_test::UiScene> scene;
  FinishLevelHandler* handler = nullptr;
  PressProbe* probe = nullptr;
};

TEST_F(FinishLevelTest, BothViewsStartHidden) {
  ui_test::UiScene& s = *scene;
  s.Start();
  EXPECT_FALSE(Active("UI/Win/Panel"));
  EXPECT_FALSE(Active("UI/Lose/Panel"));
}

TEST_F(FinishLevelTest, WinCreditsAndOpensTheWinViewAfterItsDelay) {
  ui_test::UiScene& s = *scene;
  s.prefs().SetInt(framework::levels::SceneProgression::kTotalFinishedScenesKey, 4);
  s.prefs().SetInt(MoneySystem::PlayerMoneyPrefsId, 100);
  s.Start();
  // The arguments are the outcome, the amount earned and whether the earnings block is shown.
  s.Fire(Finish(true, 20, false));
  // Just short of the two-second delay: neither the balance nor the view may have changed yet.
  s.t().StepSeconds(1.95f);
  EXPECT_EQ(s.money().PlayerMoney(), 100);
  EXPECT_FALSE(Active("UI/Win/Panel"));
  s.t().StepSeconds(0.05f);
  EXPECT_EQ(s.money().PlayerMoney(), 120);
  EXPECT_EQ(s.prefs().GetInt(MoneySystem::PlayerMoneyPrefsId), 120);
  EXPECT_TRUE(Active("UI/Win/Panel"));
  // The block stays hidden because the signal said so, yet its text is filled in all the same.
  EXPECT_FALSE(Active("UI/Win/Panel/Earn"));
  EXPECT_EQ(Label("UI/Win/Panel/Earn/Amount"), "$20");
  // The win view shows the stored number of finished scenes, 4.
  EXPECT_EQ(Label("UI/Win/Panel/Level"), "Level 4");
  EXPECT_FALSE(Active("UI/Lose/Panel"));
  EXPECT_TRUE(FailReports().empty());
}

TEST_F(FinishLevelTest, EarningsBlockAndAmountFollowTheSignal) {
  // An amount of 0 or -5 adds nothing to the balance, but the label still shows it as given. 1500
  // is shortened to 1,5K.
  struct Row {
    int amount;
    bool show;
    int balance;
    const char* text;
  } rows[] = {{0, true, 0, "$0"}, {1500, true, 1500, "$1,5K"}, {-5, true, 0, "$-5"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.amount);
    // A handler accepts one finish signal only, so each row needs a new scene. The balance starts
    // afresh as well: the last row expects 0 after the 1500 of the row before.
    BuildScene();
    ui_test::UiScene& s = *scene;
    s.Start();
    s.Fire(Finish(true, row.amount, row.show));
    s.t().StepSeconds(2);
    EXPECT_EQ(s.money().PlayerMoney(), row.balance);
    EXPECT_EQ(Active("UI/Win/Panel/Earn"), row.show);
    EXPECT_EQ(Label("UI/Win/Panel/Earn/Amount"), row.text);
  }
}

TEST_F(FinishLevelTest, LossThenWinRunsOnlyTheLoseFlow) {
  ui_test::UiScene& s = *scene;
  s.prefs().SetInt(framework::levels::SceneProgression::kCurrentSceneKey, 2);
  s.Start();
  s.Fire(Finish(false, 20, true));
  // Arrives while the loss is still waiting out its delay; it must be dropped with a warning and
  // credit nothing.
  s.Fire(Finish(true, 50, true));
  EXPECT_EQ(s.t().log().CountContaining("Ignore second time call"), 1);
  EXPECT_EQ(s.t().log().Count(LogLevel::Warning), 1);
  s.t().StepSeconds(2);
  EXPECT_TRUE(Active("UI/Lose/Panel"));
  EXPECT_FALSE(Active("UI/Lose/Panel/Earn"));  // a loss never shows earnings
  EXPECT_EQ(Label("UI/Lose/Panel/Earn/Amount"), "$20");
  // The label reads 1 although the current scene is stored as 2; the failure report below carries
  // the 2.
  EXPECT_EQ(Label("UI/Lose/Panel/Level"), "Level 1");
  EXPECT_FALSE(Active("UI/Win/Panel"));
  EXPECT_EQ(s.money().PlayerMoney(), 0);
  EXPECT_EQ(FailReports(), std::vector<std::string>{"0002"});
  // Waits on to show that the win was dropped and not merely postponed.
  s.t().StepSeconds(3);
  EXPECT_FALSE(Active("UI/Win/Panel"));
}

TEST_F(FinishLevelTest, DelaysComeFromTheScene) {
  ui_test::UiScene& s = *scene;
  // Set before the scene starts. The two steps below add up to this half second, with the view
  // still closed after 0.45.
  SetField(*handler, "_delayOnLose", 0.5);
  s.Start();
  s.Fire(Finish(false, 0, false));
  s.t().StepSeconds(0.45f);
  EXPECT_FALSE(Active("UI/Lose/Panel"));
  s.t().StepSeconds(0.05f);
  EXPECT_TRUE(Active("UI/Lose/Panel"));
}

TEST_F(FinishLevelTest, TheViewsButtonRunsWhatTheSceneBound) {
  ui_test::UiScene& s = *scene;
  s.Start();
  View("Win").OnCollect();
  View("Lose").OnCollect();  // nothing bound
  EXPECT_EQ(probe->presses, 1);
}

TEST_F(FinishLevelTest, UnsetViewPartsAreSkipped) {
  ui_test::UiScene& s = *scene;
  // None of its fields are set, so showing it and pressing its button must cope with missing parts
  // and log no error.
  FinishView& bare = s.Add<FinishView>("Bare");
  s.Start();
  bare.Show(true, 10);
  bare.OnCollect();
  EXPECT_EQ(s.t().log().Count(LogLevel::Error), 0);
}

TEST_F(FinishLevelTest, WithoutAWaitSystemTheEndIsReportedNotShown) {
  ui_test::UiScene& s = *scene;
  // Removes only the component that runs the delays; the System object itself stays.
  s.engine().Destroy(*s.scene().Find("System")->GetComponent<framework::runtime::WaitSystem>());
  s.Start();
  s.Fire(Finish(true, 20, true));
  s.t().StepSeconds(3);
  EXPECT_EQ(s.t().log().Count(LogLevel::Error), 1);
  // The signal still counts as taken, even though no view opens.
  EXPECT_TRUE(handler->wasCalled());
  EXPECT_FALSE(Active("UI/Win/Panel"));
}

// --- the money balance ---------------------------------------------------

struct MoneyTest : ::testing::Test {
  // The balance is stored before the scene is built, so the money system finds it when it starts.
  MoneySystem& Start(int stored) {
    s.prefs().SetInt(MoneySystem::PlayerMoneyPrefsId, stored);
    s.Build();
    s.Start();
    return s.money();
  }
  // Falls back to -1, so a balance that was never written cannot pass for a stored 0.
  int Stored() { return s.prefs().GetInt(MoneySystem::PlayerMoneyPrefsId, -1); }
  ui_test::UiScene s;
};

TEST_F(MoneyTest, BalanceOfFifteen) {
  MoneySystem& money = Start(15);
  // 20 is more than the 15 held, so the call is refused and takes nothing, not even a part.
  EXPECT_FALSE(money.Decrement(20));
  EXPECT_EQ(money.PlayerMoney(), 15);
  EXPECT_TRUE(money.IsPurchasable(15));
  EXPECT_FALSE(money.IsPurchasable(16));
  // Spending exactly the whole balance is allowed and leaves 0.
  EXPECT_TRUE(money.Decrement(15));
  EXPECT_EQ(money.PlayerMoney(), 0);
  EXPECT_EQ(Stored(), 0);
}

TEST_F(MoneyTest, AddRefusesNothingOrLessAndNegativeDecrementRaises) {
  MoneySystem& money = Start(10);
  EXPECT_FALSE(money.Add(0));
  EXPECT_FALSE(money.Add(-3));
  EXPECT_EQ(money.PlayerMoney(), 10);
  EXPECT_TRUE(money.Add(5));
  // Taking away -5 adds 5: 10 grows to 15 by the Add above, then to 20 here.
  EXPECT_TRUE(money.Decrement(-5));
  EXPECT_EQ(money.PlayerMoney(), 20);
  EXPECT_EQ(Stored(), 20);
}

TEST_F(MoneyTest, WritesAreNeverNegative) {
  MoneySystem& money = Start(10);
  // A negative balance becomes 0 both in memory and in the store.
  money.SetPlayerMoney(-7);
  EXPECT_EQ(money.PlayerMoney(), 0);
  EXPECT_EQ(Stored(), 0);
}

TEST_F(MoneyTest, EachSceneStartsFromTheStoredBalance) {
  EXPECT_EQ(Start(42).PlayerMoney(), 42);
  // A negative value already in the store is read as 0.
  EXPECT_EQ(Start(-9).PlayerMoney(), 0);
}

TEST_F(MoneyTest, SumsBeyondTheRangeStopAtTheLargestBalance) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  MoneySystem& money = Start(kMax - 1);
  // The true sum would be 4 above the largest int32_t. The balance stops at that limit, and the
  // call still reports success.
  EXPECT_TRUE(money.Add(5));
  EXPECT_EQ(money.PlayerMoney(), kMax);
  money.SetPlayerMoney(10);
  // The smallest int32_t has no positive counterpart in the same type, so simply negating it would
  // overflow. The balance must go from 10 to the maximum instead.
  EXPECT_TRUE(money.Decrement(std::numeric_limits<int32_t>::min()));
  EXPECT_EQ(money.PlayerMoney(), kMax);
  EXPECT_EQ(Stored(), kMax);
}

}  // namespace
