// HUD widgets: the level and money labels, the money panel's visibility
// during play, and the progress bar.
#include <gtest/gtest.h>

#include "framework/ui/finish_level_handler.h"
#include "framework/ui/level_text.h"
#include "framework/ui/money_text.h"
#include "framework/ui/money_view.h"
#include "framework/ui/start_menu.h"
#include "framework/ui/ui_progress_view.h"
#include "ui_scene.h"

using namespace framework::ui;
using ui_test::SetField;

namespace {

// The stored finished count of 9 is there to be ignored: a label built from it would read LEVEL 9
// in the first row instead of LEVEL 3.
TEST(LevelTextTest, ShowsTheScenesBuildIndex) {
  struct Row {
    int buildIndex;
    bool prefix;
    const char* text;
  } rows[] = {{3, true, "LEVEL 3"}, {3, false, "3"}, {1, true, "LEVEL 1"}};
  for (const Row& row : rows) {
    // Each row gets a fresh scene, because the build index is fixed when the scene is built and
    // the prefix flag has to be set before the scene starts.
    ui_test::UiScene s;
    s.Build(row.buildIndex);
    auto& label = s.Add<platform::Text>("Level");
    SetField(s.Add<LevelText>("Level"), "_usePrefix", row.prefix);
    // A finished-level count that differs from the build index.
    s.prefs().SetInt(framework::levels::SceneProgression::kTotalFinishedScenesKey, 9);
    s.Start();
    EXPECT_EQ(label.text, row.text);
  }
}

TEST(MoneyTextTest, ShowsTheBalanceInPlainDigitsOnce) {
  ui_test::UiScene s;
  s.prefs().SetInt(MoneySystem::PlayerMoneyPrefsId, 1500);
  s.Build();
  auto& label = s.Add<platform::Text>("Money");
  s.Add<MoneyText>("Money");
  s.Start();
  EXPECT_EQ(label.text, "1500");
  // The label does not follow the balance: after 10 more and another frame it still reads 1500,
  // not 1510.
  s.money().Add(10);
  s.t().Step();
  EXPECT_EQ(label.text, "1500");
}

// The view component sits on its own object, apart from the panel it toggles, so hiding the panel
// leaves the component's object active to receive the next signal.
struct MoneyViewTest : ::testing::Test {
  void SetUp() override {
    s.Build();
    // Created active, so the hidden panel the tests find after the first frame is the view's
    // doing.
    panel = &s.Object("Panel");
    SetField(s.Add<MoneyView>("MoneyView"), "_root", "Panel");
    s.Start();
  }
  ui_test::UiScene s;
  platform::GameObject* panel = nullptr;
};

TEST_F(MoneyViewTest, VisibleFromTheLevelsStartToItsEnd) {
  EXPECT_FALSE(panel->activeSelf());
  s.Fire(StartMenu::OnStartLevel{});
  EXPECT_TRUE(panel->activeSelf());
  s.Fire(FinishLevelHandler::FinishSignal(false, 0, false));
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(MoneyViewTest, AnEndBeforeAnyStartLeavesItHidden) {
  s.Fire(FinishLevelHandler::FinishSignal(true, 5, true));
  EXPECT_FALSE(panel->activeSelf());
}

struct ProgressTest : ::testing::Test {
  void SetUp() override {
    s.Build();
    s.Add<platform::RectTransform>("Panel");
    bar = &s.Add<platform::RectTransform>("Panel/Fill");
    // The width of 300 is the full bar that the expected fills are shares of, so it must be in
    // place before the view starts.
    bar->sizeDelta = {300, 24};
    bar->pivot = {0, 0.5f};
    s.Add<platform::Text>("Panel/From");
    s.Add<platform::Text>("Panel/To");
  }
  // Adds the components only now, so that a test can change the bar's anchors first. Call it once
  // per test, since each call adds another pair of components.
  UiProgressView& Start() {
    auto& barView = s.Add<UiProgressViewBar>("Panel");
    SetField(barView, "_bar", "Panel/Fill");
    SetField(barView, "_currentLevelText", "Panel/From");
    SetField(barView, "_nextLevelText", "Panel/To");
    auto& view = s.Add<UiProgressView>("Progress");
    SetField(view, "_panel", "Panel");
    SetField(view, "_viewBar", "Panel");
    s.Start();
    return view;
  }
  std::string Label(const char* path) { return s.scene().Find(path)->GetComponent<platform::Text>()->text; }
  ui_test::UiScene s;
  platform::RectTransform* bar = nullptr;
};

TEST_F(ProgressTest, FillIsTheShareOfTheMeasuredWidthUnclamped) {
  UiProgressView& view = Start();
  // Each width is taken from the starting 300, not from the last fill: 1.5 after 0.5 gives 450,
  // where scaling the current 150 would give 225. The 1.5 also shows that a share above one is not
  // cut off at the full width.
  for (auto [proc, width] : {std::pair{0.5f, 150.0f}, {1.5f, 450.0f}, {0.0f, 0.0f}}) {
    view.SignalOnEvent({true, proc, 4, 5});
    EXPECT_FLOAT_EQ(bar->sizeDelta.x, width) << proc;
    EXPECT_FLOAT_EQ(bar->sizeDelta.y, 24);
  }
  EXPECT_TRUE(s.scene().Find("Panel")->activeSelf());
  EXPECT_EQ(Label("Panel/From"), "4");
  EXPECT_EQ(Label("Panel/To"), "5");
}

TEST_F(ProgressTest, AHiddenPanelStillGetsTheWholeValue) {
  UiProgressView& view = Start();
  // The false flag only hides the panel; the fill (0.25 of 300 is 75) and both labels are still
  // written.
  view.SignalOnEvent({false, 0.25f, 7, 8});
  EXPECT_FALSE(s.scene().Find("Panel")->activeSelf());
  EXPECT_FLOAT_EQ(bar->sizeDelta.x, 75);
  EXPECT_EQ(Label("Panel/From"), "7");
  EXPECT_EQ(Label("Panel/To"), "8");
}

TEST_F(ProgressTest, ABarStretchedBetweenAnchorsIsReported) {
  // With different x anchors the width follows the parent, so sizeDelta.x alone is no longer the
  // bar's width. The anchors are set before Start because the warning is expected from the first
  // frame.
  bar->anchorMin = {0, 0.5f};
  bar->anchorMax = {1, 0.5f};
  Start();
  EXPECT_EQ(s.t().log().Count(platform::LogLevel::Warning), 1);
}

}  // namespace
