// The tap hint: hidden at start, the panel at once and the animation half a
// second after the latest show, moves by the anchor signal, and hides that
// also cancel a pending start.
#include <gtest/gtest.h>

#include "framework/ui/click_tutoral_ui.h"
#include "ui_scene.h"

using framework::ui::ClickTutoralUi;
using ui_test::SetField;

namespace {

using Toggle = ClickTutoralUi::ClickTutorialSignal;
using MoveTo = ClickTutoralUi::ClickTutorialAnchorPositionSignal;

struct ClickTutorialTest : ::testing::Test {
  void SetUp() override {
    s.Build();
    s.Add<platform::RectTransform>("UI");
    view = &s.Add<platform::RectTransform>("UI/Hint");
    animator = &s.Add<platform::Animator>("UI/Hint/Hand");
    animator->clip = "tap";
    auto& hint = s.Add<ClickTutoralUi>("Tutorial");
    SetField(hint, "_view", "UI/Hint");
    SetField(hint, "_animator1", "UI/Hint/Hand");
    s.Start();  // the scene was saved with the hint showing
  }
  bool PanelShown() { return view->gameObject().activeSelf(); }
  bool Playing() { return animator->gameObject().activeSelf() && animator->enabled(); }
  /// Frames of 1/60 s: 30 of them are the hint's half second.
  void Frames(int n) { s.t().Step(n); }

  ui_test::UiScene s;
  platform::RectTransform* view = nullptr;
  platform::Animator* animator = nullptr;
};

TEST_F(ClickTutorialTest, StartsHiddenWhateverTheSceneSaved) {
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(animator->gameObject().activeSelf());
  EXPECT_FALSE(animator->enabled());
}

TEST_F(ClickTutorialTest, PanelShowsAtOnceAndTheAnimationHalfASecondLaterFromItsStart) {
  s.Fire(Toggle(true));
  EXPECT_TRUE(PanelShown());
  Frames(29);
  EXPECT_FALSE(Playing());
  Frames(1);
  EXPECT_TRUE(Playing());
  EXPECT_LT(animator->time(), 0.02f);
}

TEST_F(ClickTutorialTest, EveryShowRestartsTheWait) {
  s.Fire(Toggle(true));
  Frames(18);
  s.Fire(Toggle(true));
  Frames(29);
  EXPECT_FALSE(Playing());
  Frames(1);
  EXPECT_TRUE(Playing());
}

TEST_F(ClickTutorialTest, AnchorSignalMovesThePanelBeforeShowingOrHiding) {
  s.Fire(MoveTo(true, {120, -340, 55}));
  EXPECT_EQ(view->anchoredPosition(), platform::Vec2(120, -340));
  EXPECT_TRUE(PanelShown());
  s.Fire(MoveTo(false, {-10, 20, 0}));
  EXPECT_EQ(view->anchoredPosition(), platform::Vec2(-10, 20));
  EXPECT_FALSE(PanelShown());
}

TEST_F(ClickTutorialTest, HideSoonAfterAShowKeepsTheAnimationOff) {
  s.Fire(Toggle(true));
  Frames(12);
  s.Fire(Toggle(false));
  EXPECT_FALSE(PanelShown());
  Frames(30);
  EXPECT_FALSE(animator->gameObject().activeSelf());
  EXPECT_FALSE(animator->enabled());
  // The next show waits its full half second again.
  s.Fire(Toggle(true));
  Frames(29);
  EXPECT_FALSE(Playing());
  Frames(1);
  EXPECT_TRUE(Playing());
}

TEST_F(ClickTutorialTest, HideAfterTheAnimationStartedStopsItAndHideWhileHiddenChangesNothing) {
  s.Fire(Toggle(true));
  Frames(60);
  ASSERT_TRUE(Playing());
  s.Fire(Toggle(false));
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(Playing());
  s.Fire(Toggle(false));
  Frames(60);
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(Playing());
}

}  // namespace
