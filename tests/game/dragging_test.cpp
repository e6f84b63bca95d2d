// Dragging handles with the pointer and the ride-along of released handles.
#include <gtest/gtest.h>

#include "game/level_fixture.h"
#include "game/object_dragger.h"
#include "game/object_position_limiter.h"
#include "game/signals.h"

using game::ObjectDragger;
using platform::Vec2;
using platform::Vec3;
using namespace testing_support::script;

namespace {

// A handle at (1, 1, z) under a rig object, driving the hand of a body.
std::string Handle(const std::string& name, Vec3 at, bool fixed = false) {
  // std::to_string writes six decimals, so 1 becomes 1.000000 and anything finer than a millionth
  // is lost.
  auto v = [](Vec3 p) {
    return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + "]";
  };
  // Builds two separate root objects, Body_<name> with a Hand and Rig_<name> with a Handle, both
  // children at the same place. As neither root contains the other, a handle that moves with the
  // body can only do so through its components, not through parenting.
  return R"({"name": "Body_)" + name + R"(", "children": [{"name": "Hand", "position": )" + v(at) + R"(}]},
    {"name": "Rig_)" +
         name + R"(", "children": [{"name": "Handle", "position": )" + v(at) + R"(, "components": [
      {"type": "SphereCollider", "radius": 0.25},
      {"type": "ObjectDragger", "_fixed": )" +
         (fixed ? "true" : "false") + R"(, "bodyPart": "Body_)" + name + R"(/Hand"},
      {"type": "ObjectPositionLimiter", "bodyPart": "Body_)" +
         name + R"(/Hand"}]}]})";
}

struct DraggingTest : ::testing::Test {
  // The subscription comes after the first frame, so only taps fired from then on are counted. A
  // failed assertion here leaves this function but not the test that called it.
  void Load(const std::string& objects) {
    f.Load(objects);
    ASSERT_EQ(f.error, "");
    f.engine.Step();
    f.Bus().Sub<game::OnFirstTap>([this](game::OnFirstTap) { ++taps; });
  }
  // Must be called before the first press: pressing takes a movable handle out of its rig, and the
  // path used here would no longer find it.
  platform::Transform& HandleOf(const std::string& name) {
    return *handles.emplace_back(&f.Find("Rig_" + name + "/Handle").transform()).Get();
  }
  testing_support::LevelFixture f;
  std::vector<platform::Ref<platform::Transform>> handles;
  int taps = 0;
};

TEST_F(DraggingTest, PressWithoutMovementLeavesTheHandleWhereItWasAndDetachesIt) {
  Load(Handle("A", {1, 1, 0}));
  platform::Transform& h = HandleOf("A");
  // Off the handle's centre: the grab point, not the centre, goes under the pointer.
  Vec2 grab = f.ScreenOf({1.15f, 0.9f, 0});
  // The grab point is about 0.18 from the centre, inside the collider's radius of 0.25. A dragger
  // that snapped the centre to the pointer would shift the handle by that distance and fail the
  // next check.
  f.engine.Play({Down(grab), Move(grab)});
  EXPECT_NEAR(glm::distance(h.position(), Vec3(1, 1, 0)), 0, 1e-4);
  EXPECT_EQ(h.parent(), nullptr);
  EXPECT_EQ(taps, 1);
}

TEST_F(DraggingTest, DragMovesOnlyWorldXAndYAndKeepsTheGrabPointUnderThePointer) {
  // A depth other than zero shows that the drag works in the handle's own plane, not in the plane
  // z = 0.
  Load(Handle("A", {0.5f, 0.5f, -2}));
  platform::Transform& h = HandleOf("A");
  Vec2 grab = f.ScreenOf({0.6f, 0.45f, -2});
  f.engine.PressAt(grab);
  for (Vec2 to : {Vec2(40, 300), Vec2(500, 900), Vec2(270, 20)}) {
    f.engine.MoveTo(to);
    EXPECT_FLOAT_EQ(h.position().z, -2);
    // The point grabbed is now under the pointer.
    Vec2 grabbedNow = f.ScreenOf(h.position() + Vec3(0.1f, -0.05f, 0));
    EXPECT_NEAR(grabbedNow.x, to.x, 0.05);
    EXPECT_NEAR(grabbedNow.y, to.y, 0.05);
  }
}

TEST_F(DraggingTest, FixedHandleNeitherMovesNorDetachesNorTaps) {
  Load(Handle("A", {1, 1, 0}, true));
  platform::Transform& h = HandleOf("A");
  platform::Transform* parent = h.parent();
  // A whole drag is played, so a fixed handle has to ignore the movement and the release as well
  // as the press.
  f.engine.Play({Down(f.ScreenOf({1, 1, 0})), Move({100, 100}), Up({100, 100})});
  EXPECT_EQ(h.position(), Vec3(1, 1, 0));
  EXPECT_EQ(h.parent(), parent);
  EXPECT_EQ(taps, 0);
}

TEST_F(DraggingTest, EveryPressOfAMovableHandleTaps) {
  Load(Handle("A", {1, 1, 0}));
  Vec2 at = f.ScreenOf({1, 1, 0});
  for (int i = 0; i < 10; ++i) {
    // The first tap already detaches the handle; the later ones must still be counted although
    // nothing is left to detach.
    f.engine.TapAt(at);
  }
  EXPECT_EQ(taps, 10);
}

// Zones switch a dragger off at completion, possibly in the middle of a drag.
TEST_F(DraggingTest, DisabledDraggerIgnoresAPointerStillHeld) {
  Load(Handle("A", {1, 1, 0}));
  platform::Transform& h = HandleOf("A");
  f.engine.PressAt(f.ScreenOf({1, 1, 0}));
  f.engine.MoveTo(f.ScreenOf({0, 0, 0}));
  // The pointer stays down across this call, so the drag itself has to stop, not just the start of
  // new ones.
  h.GetComponent<ObjectDragger>()->SetEnabled(false);
  Vec3 before = h.position();
  f.engine.MoveTo(f.ScreenOf({-1, 2, 0}));
  EXPECT_EQ(h.position(), before);
}

TEST_F(DraggingTest, ReleasedHandleRidesAlongWithItsBodyPartAtTheReleaseOffset) {
  Load(Handle("A", {1, 1, 0}));
  platform::Transform& h = HandleOf("A");
  platform::Transform& body = f.Find("Body_A").transform();
  // Before the first press the handle does not follow.
  body.Translate({0.2f, 0, 0});
  f.engine.Step();
  // The body has moved by 0.2 but the handle has not, which also means the two no longer coincide
  // when the drag begins.
  EXPECT_EQ(h.position(), Vec3(1, 1, 0));

  f.engine.Play({Down(f.ScreenOf({1, 1, 0})), Move(f.ScreenOf({0.5f, 1.5f, 0})), Up(f.ScreenOf({0.5f, 1.5f, 0}))});
  // The hand is now at x = 1.2 and y = 1, and the handle is released at (0.5, 1.5), so the offset
  // is (0.5 - 1.2, 1.5 - 1) = (-0.7, 0.5).
  Vec3 offset = h.position() - f.Find("Body_A/Hand").transform().position();
  EXPECT_NEAR(glm::length(offset - Vec3(-0.7f, 0.5f, 0)), 0, 1e-3);
  // The moves add up while the offset is compared with the one taken at release, so drift from
  // frame to frame would show. The second move includes depth, which dragging alone never changes.
  for (Vec3 move : {Vec3(0.3f, 0, 0), Vec3(0, -1, 0.5f)}) {
    body.Translate(move);
    f.engine.Step();
    EXPECT_NEAR(glm::distance(h.position() - f.Find("Body_A/Hand").transform().position(), offset), 0, 1e-5);
  }
  EXPECT_TRUE(h.GetComponent<game::ObjectPositionLimiter>()->staying());
  // A new press stops the ride until the next release.
  f.engine.PressAt(f.ScreenOf(h.position()));
  body.Translate({1, 0, 0});
  // Read after the press, so the comparison covers only what the body's move and the next frame
  // do.
  Vec3 held = h.position();
  f.engine.Step();
  EXPECT_EQ(h.position(), held);
}

TEST_F(DraggingTest, AlignHandPutsTheBodyPartOnTheHandle) {
  Load(Handle("A", {1, 1, 0}));
  platform::Transform& h = HandleOf("A");
  h.SetPosition({0.3f, 2, 0.1f});
  h.SetRotation(platform::Quat(Vec3(0, 0, 0.5f)));
  h.GetComponent<ObjectDragger>()->AlignHand();
  platform::Transform& hand = f.Find("Body_A/Hand").transform();
  EXPECT_NEAR(glm::distance(hand.position(), h.position()), 0, 1e-5);
  // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1
  // when the two agree.
  EXPECT_NEAR(std::abs(glm::dot(hand.rotation(), h.rotation())), 1, 1e-5);
}

}  // namespace
