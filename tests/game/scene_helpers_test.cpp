// The static scene helpers (angles, camera bounds, turning towards a point,
// the normalized pointer) and the pointer-driven camera pan.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "game/camera_helpers.h"
#include "game/level_fixture.h"
#include "game/scene_math.h"

using game::MathUtils;
using platform::Vec2;
using platform::Vec3;

namespace {

// The table pins down behaviour that the names don't suggest. Wrapping takes off whole turns and
// then brings results above 180 down by 360, so 181 gives -179 and 540 gives 180, but -190 stays
// -190. Unwrapping changes only negative input: -725 leaves -5 and gives 355, -360 gives 360
// rather than 0, and 540 or 720 pass through untouched.
TEST(MathUtilsTest, WrapAndUnwrapAngles) {
  struct Case {
    float in, wrapped, unwrapped;
  };
  const Case cases[] = {
      {190, -170, 190}, {-190, -190, 170}, {540, 180, 540}, {180, 180, 180}, {181, -179, 181},
      {-30, -30, 330},  {-360, 0, 360},    {0, 0, 0},       {720, 0, 720},   {-725, -5, 355},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(MathUtils::WrapAngle(c.in), c.wrapped) << c.in;
    EXPECT_FLOAT_EQ(MathUtils::UnwrapAngle(c.in), c.unwrapped) << c.in;
  }
}

struct HelpersTest : ::testing::Test {
  // Runs one frame after loading, so tests meet a scene that has already been stepped. The check
  // is an EXPECT because an ASSERT can't be used in a function that returns a value.
  platform::Scene& Load(const std::string& objects) {
    platform::Scene& scene = f.Load(objects);
    EXPECT_EQ(f.error, "");
    f.engine.Step();
    return scene;
  }
  testing_support::LevelFixture f;
};

TEST_F(HelpersTest, OrthographicBoundsAreCentredOnTheCameraAndSizedByTheScreensAspect) {
  Load(R"({"name": "Ortho", "position": [2, 3, -4],
           "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 5, "mainCamera": false}]})");
  f.e().screenSize = {540, 960};
  const platform::Bounds b = game::CameraExtensions::OrthographicBounds(f.Get<platform::Camera>("Ortho"));
  EXPECT_EQ(b.center, Vec3(2, 3, -4));
  // The orthographic size is half the height, so the view is 10 units high and 10 * 540 / 960 =
  // 5.625 wide.
  EXPECT_NEAR(b.size().x, 10 * 540.0f / 960.0f, 1e-5);
  EXPECT_FLOAT_EQ(b.size().y, 10);
  EXPECT_EQ(b.size().z, 0);
}

TEST_F(HelpersTest, LookAtThisTurnsTheFractionOfTheWayTowardsTheTarget) {
  Load(R"({"name": "Turret", "position": [0, 0, 0]})");
  platform::Transform& t = f.Find("Turret").transform();
  // Fraction 1 faces the target (+Z is forward).
  game::LookAtMyTarget::LookAtThis(t, {5, 0, 0}, 1);
  EXPECT_NEAR(glm::distance(t.forward(), Vec3(1, 0, 0)), 0, 1e-5);
  EXPECT_NEAR(glm::distance(t.up(), Vec3(0, 1, 0)), 0, 1e-5);
  // Half of a quarter turn, and fractions past 1 count as 1.
  t.SetRotation(platform::Quat(1, 0, 0, 0));
  // Starts again from the identity, since the call before left the turret facing +X. From +Z to +X
  // is 90 degrees, so half the way is 45.
  game::LookAtMyTarget::LookAtThis(t, {5, 0, 0}, 0.5f);
  EXPECT_NEAR(glm::degrees(glm::angle(t.rotation())), 45, 1e-3);
  // Begins at the 45 degrees left above; an unclamped 7 would overshoot -Z.
  game::LookAtMyTarget::LookAtThis(t, {0, 0, -5}, 7);
  EXPECT_NEAR(glm::distance(t.forward(), Vec3(0, 0, -1)), 0, 1e-5);
  // No direction to turn to: the rotation stays.
  const platform::Quat before = t.rotation();
  game::LookAtMyTarget::LookAtThis(t, t.position(), 1);
  // A target straight overhead has no horizontal direction, so it counts like the turret's own
  // position.
  game::LookAtMyTarget::LookAtThis(t, {0, 9, 0}, 1);
  EXPECT_EQ(t.rotation(), before);
}

TEST_F(HelpersTest, TheNormalizedPointerRunsFromTheBottomLeftToTheTopRight) {
  Load("");
  f.engine.MoveTo({135, 720});
  EXPECT_EQ(game::InputNormalized::GetMousePos(), Vec2(0.25f, 0.75f));
  // A screen without size gives zero instead of a division by zero.
  f.e().screenSize = {0, 0};
  EXPECT_EQ(game::InputNormalized::GetMousePos(), Vec2(0));
}

TEST_F(HelpersTest, TheCameraPansOppositeToThePointerAtItsSpeedAndStaysWhileThePointerIsStill) {
  Load(R"({"name": "Rig", "position": [0, 5, 0], "components": [{"type": "BasicCameraController", "Speed": 2}]})");
  platform::Transform& rig = f.Find("Rig").transform();
  f.engine.PressAt({270, 480});
  f.engine.Step(30);  // held, not moving
  EXPECT_EQ(rig.position(), Vec3(0, 5, 0));
  // Rightwards: the rig goes left at 2 units a second, whatever the stride.
  f.engine.MoveTo({300, 480});
  EXPECT_NEAR(rig.position().x, -2 * testing_support::TestEngine::kFrame, 1e-5);
  // A stride of 150 pixels after one of 30 adds the same 2 * kFrame: only the pointer's direction
  // counts, not its distance.
  f.engine.MoveTo({450, 480});
  EXPECT_NEAR(rig.position().x, -4 * testing_support::TestEngine::kFrame, 1e-5);
  EXPECT_EQ(rig.position().y, 5);  // the pan keeps to the horizontal plane
  f.engine.ReleaseAt({450, 480});
  // After the release, even a long move leaves the rig where it was.
  f.engine.MoveTo({100, 100});
  EXPECT_NEAR(rig.position().x, -4 * testing_support::TestEngine::kFrame, 1e-5);
}

}  // namespace
