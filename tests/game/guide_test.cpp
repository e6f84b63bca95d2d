// The guide hand's showing and hiding, the circle markers over handles, the
// axis mover and the hand picture hidden at start.
#include <gtest/gtest.h>

#include "framework/ui/start_menu.h"
#include "game/level_fixture.h"
#include "game/signals.h"
#include "platform/fx/animator.h"
#include "platform/ui/canvas.h"

using platform::Vec3;

namespace {

// A movable handle at (1, 1, 0) and a fixed one at (-1, 1, 0).
const char* kGuide = R"(
  {"name": "Guide", "components": [{"type": "Canvas", "sortingOrder": 3}, {"type": "Tutorial"}],
   "children": [{"name": "Hand", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "hand"},
                                                {"type": "Animator", "clip": "drag", "path": [0, 200, 0]}]}]},
  {"name": "Body", "children": [{"name": "HandA", "position": [1, 1, 0]}, {"name": "HandB", "position": [-1, 1, 0]}]},
  {"name": "Movable", "position": [1, 1, 0], "components": [{"type": "SphereCollider", "radius": 0.25},
     {"type": "ObjectDragger", "bodyPart": "Body/HandA"}]},
  {"name": "Fixed", "position": [-1, 1, 0], "components": [{"type": "SphereCollider", "radius": 0.25},
     {"type": "ObjectDragger", "_fixed": true, "bodyPart": "Body/HandB"}]},
  {"name": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "Marker", "components": [{"type": "RectTransform", "sizeDelta": [150, 150]}, {"type": "Image", "sprite": "circle"},
                                      {"type": "UIDraggableObjectShow", "draggableObject": "Movable"}]},
    {"name": "Picture", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "hand"}]},
    {"name": "Follow", "components": [{"type": "FollowHand", "_view": "UI/Picture"}]}]},
  {"name": "Mover", "position": [0, 0, 0], "components": [{"type": "DraggableObjectMoving"}]})";

// Every test starts from the same freshly loaded scene after one frame, with play not yet begun.
struct GuideTest : ::testing::Test {
  void SetUp() override {
    f.Load(kGuide);
    ASSERT_EQ(f.error, "");
    f.engine.Step();
  }
  // Showing means that the canvas is enabled, not that its object is active. The hand's animator
  // has its own switch, so the guide can be hidden while Moving() still holds.
  bool Shown() { return f.Get<platform::Canvas>("Guide").enabled(); }
  bool Moving() { return f.Get<platform::Animator>("Guide/Hand").enabled(); }
  void StartLevel() { f.Bus().Fire(framework::ui::StartMenu::OnStartLevel{}); }
  // Presses and releases without dragging. Both handles are root objects, so their paths stay
  // valid after a press, and the screen point is worked out anew for each call.
  void Press(const char* handle) {
    f.engine.PressAt(f.ScreenOf(f.Find(handle).transform().position()));
    f.engine.ReleaseAt(f.ScreenOf(f.Find(handle).transform().position()));
  }

  testing_support::LevelFixture f;
};

TEST_F(GuideTest, TheGuideShowsHalfASecondAfterPlayBeginsAndAPressOnAHandleHidesIt) {
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(Moving());
  StartLevel();
  // The two waits bracket the delay: 0.45 s is short of half a second, and 0.06 s more makes 0.51
  // s.
  f.engine.StepSeconds(0.45f);
  EXPECT_FALSE(Shown());
  f.engine.StepSeconds(0.06f);
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(Moving());
  // A fixed handle fires no first tap: the guide stays.
  Press("Fixed");
  EXPECT_TRUE(Shown());
  Press("Movable");
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(Moving());  // the animator is left running
}

TEST_F(GuideTest, APressBeforeTheGuideShowsIsUndoneByThePendingShowAndTheNextPressHidesItAgain) {
  StartLevel();
  f.engine.StepSeconds(0.2f);
  // The signal is fired directly, with no pointer involved. The guide is still hidden, so there is
  // nothing to hide, and the signal does not cancel the show already scheduled: at 0.2 + 0.31 =
  // 0.51 s it appears anyway.
  f.Bus().Fire(game::OnFirstTap{});
  EXPECT_FALSE(Shown());
  f.engine.StepSeconds(0.31f);
  EXPECT_TRUE(Shown());
  f.Bus().Fire(game::OnFirstTap{});
  EXPECT_FALSE(Shown());
  // Every start of play shows it again.
  StartLevel();
  f.engine.StepSeconds(0.51f);
  EXPECT_TRUE(Shown());
}

TEST_F(GuideTest, TheMarkerStaysOverItsHandleOnTheScreen) {
  // Computed on every call, because the handle is moved between the two comparisons.
  auto expected = [&] {
    return platform::Camera::Main()->WorldToScreenPoint(f.Find("Movable").transform().position());
  };
  platform::Transform& marker = f.Find("UI/Marker").transform();
  f.engine.Step();  // the canvas's first layout pass places it by its anchors
  // The distance takes in all three coordinates, so the marker must carry the projected depth as
  // well as the screen position.
  EXPECT_NEAR(glm::distance(marker.position(), expected()), 0, 1e-3);
  f.Find("Movable").transform().SetPosition({0.3f, 2.2f, -1});
  f.engine.Step();
  EXPECT_NEAR(glm::distance(marker.position(), expected()), 0, 1e-3);
  // Drawn where it is put: the layout pass keeps the marker's placement.
  const platform::Rect r = f.Get<platform::RectTransform>("UI/Marker").ScreenRect();
  // Only the two screen axes are compared here, as a rectangle has no depth. This catches a layout
  // pass that puts the marker back at its anchors while the transform still looks right.
  EXPECT_NEAR(glm::distance(r.Center(), platform::Vec2(expected())), 0, 1e-2);
}

// The scene text does not switch the picture off; FollowHand names it as its view, and it must be
// inactive once the first frame has run.
TEST_F(GuideTest, TheHandPictureIsHiddenAtStart) { EXPECT_FALSE(f.Find("UI/Picture").activeSelf()); }

TEST_F(GuideTest, TheAxesMoveTheObjectAtOneUnitASecondAndNoInputLeavesItInPlace) {
  platform::Transform& mover = f.Find("Mover").transform();
  // With no key held the position must stay exactly zero, so the comparison has no tolerance.
  f.engine.StepSeconds(1);
  EXPECT_EQ(mover.position(), Vec3(0));
  // Both keys are held together and each axis still gets its full unit. Scaling the diagonal to
  // length one would give about 0.71 on each axis and fail.
  f.engine.KeyDown(platform::Key::D);
  f.engine.KeyDown(platform::Key::S);
  const Vec3 before = mover.position();
  f.engine.StepSeconds(1);
  const Vec3 moved = mover.position() - before;
  // The tolerance is slightly more than the distance covered in one frame of a sixtieth of a
  // second, about 0.017.
  EXPECT_NEAR(moved.x, 1, 0.02);
  EXPECT_NEAR(moved.y, -1, 0.02);
  EXPECT_EQ(moved.z, 0);
}

}  // namespace
