// Holding handles inside their limb's volume, and the handles' start
// placement.
#include <gtest/gtest.h>

#include "game/level_fixture.h"
#include "game/object_dragger.h"

using platform::Vec3;

namespace {

// Small JSON scenes drive two components: one holds a handle to a collider volume, the other moves
// handles onto markers when the scene starts. The tests load a scene through LevelFixture, check
// its error text, step the engine so the components run, then read the handles' positions back.
// Table rows get a fixture of their own, so no scene carries over into the next row. The last test
// stops at the load error, because a wrong reference is refused before anything wakes.
struct RangeCase {
  const char* volume;  // collider component of the volume
  Vec3 put;            // where the handle is put
  Vec3 expected;       // where the range step leaves it
};

TEST(BodyBoneMoving, HoldsTheHandleOnTheVolumeWhenItLeavesTheVolumesBox) {
  // The volume's centre is (0, 1, 0), so the box covers x from -1 to 1 and y from 0 to 2. A handle
  // at (-2, 4, 0.5) is clamped per axis to (-1, 2, 0.5), its z being inside already. The sphere
  // row at (0.9, 1.9, 0) lies about 1.27 from the centre, past the radius of 1 but within the
  // bounding box.
  const RangeCase cases[] = {
      // Box of size 2 at (0, 1, 0): outside, held on the nearest surface point.
      {R"({"type": "BoxCollider", "enabled": false, "size": [2, 2, 2]})", {3, 1.5f, 0}, {1, 1.5f, 0}},
      {R"({"type": "BoxCollider", "enabled": false, "size": [2, 2, 2]})", {-2, 4, 0.5f}, {-1, 2, 0.5f}},
      {R"({"type": "BoxCollider", "enabled": false, "size": [2, 2, 2]})", {0.5f, 0.2f, 0}, {0.5f, 0.2f, 0}},
      // Sphere of radius 1: inside its box but outside the sphere is left alone.
      {R"({"type": "SphereCollider", "enabled": false, "radius": 1})", {0.9f, 1.9f, 0}, {0.9f, 1.9f, 0}},
      {R"({"type": "SphereCollider", "enabled": false, "radius": 1})", {3, 1, 0}, {1, 1, 0}},
  };
  for (const RangeCase& c : cases) {
    testing_support::LevelFixture f;
    // The volume's collider is disabled in every row and clamping is still expected, so the range
    // step must work from a switched-off collider.
    f.Load(R"({"name": "Handle"},
      {"name": "Volume", "position": [0, 1, 0], "components": [)" +
           std::string(c.volume) +
           R"(, {"type": "BodyBoneMoving", "draggerObject": "Handle", "_constrains": "Volume"}]})");
    ASSERT_EQ(f.error, "");
    // Placed after loading and before the only Step, so the position compared below is the result
    // of the range step alone.
    f.Find("Handle").transform().SetPosition(c.put);
    f.engine.Step();
    EXPECT_NEAR(glm::distance(f.Find("Handle").transform().position(), c.expected), 0, 1e-5) << c.volume;
  }
}

TEST(BodyBoneMoving, HandleDraggedBeyondTheVolumeFollowsItsSurface) {
  testing_support::LevelFixture f;
  f.Load(R"({"name": "Handle", "position": [0, 1, 0], "components": [
      {"type": "SphereCollider", "radius": 0.2}, {"type": "ObjectDragger"}]},
    {"name": "Volume", "position": [0, 1, 0], "components": [{"type": "BoxCollider", "enabled": false, "size": [1, 1, 1]},
      {"type": "BodyBoneMoving", "draggerObject": "Handle", "_constrains": "Volume"}]})");
  ASSERT_EQ(f.error, "");
  f.engine.Step();
  platform::Transform& h = f.Find("Handle").transform();
  // Pressed exactly at the handle's centre, so the expected positions need no allowance for a grab
  // offset.
  f.engine.PressAt(f.ScreenOf({0, 1, 0}));
  // The box reaches 0.5 either side of x = 0: 0.3 passes unchanged, 1.5 and 3.0 stop at 0.5, and
  // -1.0 stops at -0.5. The height of 1.2 lies within 0.5 to 1.5 and is kept.
  for (float x : {0.3f, 1.5f, 3.0f, -1.0f}) {
    f.engine.MoveTo(f.ScreenOf({x, 1.2f, 0}));
    EXPECT_NEAR(h.position().x, std::clamp(x, -0.5f, 0.5f), 1e-4);
    EXPECT_NEAR(h.position().y, 1.2f, 1e-4);
  }
}

// Handles H0..H3 at x = 0..3; markers at y = 5, 6, 7 (only `markers` of them).
std::string Placement(int markers, bool fixedSecond) {
  std::string objects;
  // Handles end with a comma because the Start object follows them. Markers put theirs in front of
  // all but the first, so zero markers still give a valid empty list.
  for (int i = 0; i < 4; ++i)
    objects += R"({"name": "H)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i) +
               R"(, 0, 0], "components": [{"type": "ObjectDragger", "_fixed": )" +
               (fixedSecond && i == 1 ? "true" : "false") + "}]},";
  objects += R"({"name": "Start", "components": [{"type": "StartSceneDraggingBody",
      "draggableObjects": ["H0", "H1", "H2", "H3"]}], "children": [)";
  for (int i = 0; i < markers; ++i)
    objects += std::string(i ? "," : "") + R"({"name": "M)" + std::to_string(i) + R"(", "position": [0, )" +
               std::to_string(5 + i) + ", 0]}";
  return objects + "]}";
}

TEST(StartSceneDraggingBody, PlacesEachMovableHandleOnTheMarkerOfItsIndex) {
  struct Case {
    int markers;
    bool fixedSecond;
    Vec3 expected[4];
  } cases[] = {
      {3, false, {{0, 5, 0}, {0, 6, 0}, {0, 7, 0}, {3, 0, 0}}},
      {3, true, {{0, 5, 0}, {1, 0, 0}, {0, 7, 0}, {3, 0, 0}}},
      {0, false, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}},
  };
  // With three markers H3 has no partner and keeps its place. A fixed H1 stays put too, and its
  // marker is skipped, not passed on: H2 still goes to y = 7.
  for (const Case& c : cases) {
    testing_support::LevelFixture f;
    f.Load(Placement(c.markers, c.fixedSecond));
    ASSERT_EQ(f.error, "");
    f.engine.Step();
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(f.Find("H" + std::to_string(i)).transform().position(), c.expected[i])
          << c.markers << " markers, handle " << i;
  }
}

TEST(StartSceneDraggingBody, MoreMarkersThanHandlesPlacesTheHandlesAndWarns) {
  testing_support::LevelFixture f;
  f.Load(R"({"name": "H0", "components": [{"type": "ObjectDragger"}]},
    {"name": "Start", "components": [{"type": "StartSceneDraggingBody", "draggableObjects": ["H0"]}],
     "children": [{"name": "M0", "position": [0, 5, 0]}, {"name": "M1", "position": [0, 6, 0]}]})");
  ASSERT_EQ(f.error, "");
  f.engine.Step();
  EXPECT_EQ(f.Find("H0").transform().position(), Vec3(0, 5, 0));
  EXPECT_TRUE(f.engine.log().Contains("2 start markers but 1 handles"));
}

TEST(StartSceneDraggingBody, AnEntryWithoutAnObjectDraggerIsRefusedWhenTheSceneLoads) {
  testing_support::LevelFixture f;
  // H0 exists but carries no ObjectDragger, so the name resolves and only the component type is
  // wrong. Load does not wake a scene that failed, hence no Step here.
  f.Load(R"({"name": "H0"},
    {"name": "Start", "components": [{"type": "StartSceneDraggingBody", "draggableObjects": ["H0"]}]})");
  EXPECT_NE(f.error.find("draggableObjects"), std::string::npos) << f.error;
  EXPECT_NE(f.error.find("no component of the field's type"), std::string::npos) << f.error;
}

}  // namespace
