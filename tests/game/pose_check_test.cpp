// The target zones: the shared count, completion at four, locking and
// pulling the handles, and the resets of the shared values.
#include <gtest/gtest.h>

#include "game/level_fixture.h"
#include "game/score_checker.h"
#include "game/ui_manager.h"

using game::ScoreChecker;
using game::UIManager;
using platform::Vec3;

namespace {

// Handle i at (2i - 3, 0, 0) with its zone one unit above it.
std::string Handles(int count) {
  // Zones are written as children of their handles, one unit up, with the handles 2 apart. The
  // radii 0.25 and 0.2 touch within 0.45, so a handle starts outside its own zone and cannot reach
  // two zones at once. A count of zero gives an empty string.
  std::string objects;
  for (int i = 0; i < count; ++i)
    objects += std::string(i ? "," : "") + R"({"name": "H)" + std::to_string(i) + R"(", "position": [)" +
               std::to_string(2 * i - 3) + R"(, 0, 0], "components": [
        {"type": "SphereCollider", "radius": 0.25}, {"type": "ObjectDragger"}],
        "children": [{"name": "Zone", "position": [0, 1, 0], "components": [
          {"type": "SphereCollider", "isTrigger": true, "radius": 0.2}, {"type": "ScoreChecker"}]}]})";
  return objects;
}

// Moves handles by setting their transforms and lets the triggers respond, then reads the static
// count and game state that the zones share. Those statics belong to no scene, so a test has to
// start from known values.
struct PoseCheckTest : ::testing::Test {
  // The state outlives scenes, and these scenes have no UIManager to reset it.
  PoseCheckTest() { UIManager::currentState = UIManager::GameState::None; }
  // `more` is appended as it is: it needs a leading comma after at least one handle and must have
  // none when `handles` is 0.
  void Load(int handles, const std::string& more = "") {
    f.Load(Handles(handles) + more);
    ASSERT_EQ(f.error, "");
    Settle();
  }
  // Two frames hold at least one fixed step, where the triggers are seen.
  void Settle() { f.engine.Step(2); }
  platform::Transform& Handle(int i) { return f.Find("H" + std::to_string(i)).transform(); }
  // World centre of zone i, from its handle's starting place. It stays valid after the handle
  // moves, so these tests depend on the zone not following its handle.
  Vec3 ZoneOf(int i) { return Vec3(2 * i - 3, 1, 0); }
  void Enter(int handle, int zone, Vec3 offCentre = Vec3(0)) {
    Handle(handle).SetPosition(ZoneOf(zone) + offCentre);
    Settle();
  }
  // Three units below the zone's centre, well out of contact.
  void Leave(int handle) {
    Handle(handle).SetPosition(Vec3(2 * handle - 3, -2, 0));
    Settle();
  }
  bool Complete() { return UIManager::currentState == UIManager::GameState::LevelComplete; }

  testing_support::LevelFixture f;
};

TEST_F(PoseCheckTest, FourHandlesInTheirZonesCompleteTheLevelOnTheFourth) {
  Load(4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(Complete());
    Enter(i, i);
    EXPECT_EQ(ScoreChecker::numberOfTriggered, i + 1);
  }
  EXPECT_TRUE(Complete());
  EXPECT_TRUE(ScoreChecker::isAllInside);
  EXPECT_TRUE(f.engine.log().Contains("LALALA"));
  EXPECT_TRUE(f.engine.log().Contains("zones holding their handle: 4"));
}

TEST_F(PoseCheckTest, LeavingAZoneLowersTheCountOnlyBeforeCompletion) {
  Load(4);
  Enter(0, 0);
  Enter(1, 1);
  Leave(1);
  EXPECT_EQ(ScoreChecker::numberOfTriggered, 1);
  // Handle 0 never left its zone, so returning handle 1 and adding 2 and 3 brings the count from 1
  // to 4.
  for (int i = 1; i < 4; ++i) Enter(i, i);
  ASSERT_TRUE(Complete());
  Leave(2);
  EXPECT_EQ(ScoreChecker::numberOfTriggered, 4);
  EXPECT_TRUE(Complete());
}

TEST_F(PoseCheckTest, AHandleInAnotherHandlesZoneDoesNotCount) {
  // Zones 1 and 3 are each entered by a handle that is not their own, while zones 0 and 2 stay
  // empty.
  Load(4);
  Enter(0, 1);
  Enter(2, 3);
  EXPECT_EQ(ScoreChecker::numberOfTriggered, 0);
}

TEST_F(PoseCheckTest, AnyFourOfMoreZonesCompleteAndFewerThanFourNever) {
  // The threshold is four whatever the number of zones: five zones complete with zone 0 empty,
  // while three zones stay incomplete even when all are filled. The order of filling varies too.
  struct Case {
    int zones;
    std::vector<int> filled;
    bool complete;
  } cases[] = {{5, {1, 2, 4, 3}, true}, {6, {5, 0, 3, 2}, true}, {3, {0, 1, 2}, false}, {4, {0, 1, 2}, false}};
  for (const Case& c : cases) {
    // An earlier row may have left LevelComplete behind, and no UIManager in these scenes clears
    // it.
    UIManager::currentState = UIManager::GameState::None;
    testing_support::LevelFixture g;
    g.Load(Handles(c.zones));
    ASSERT_EQ(g.error, "");
    g.engine.Step(2);
    for (int i : c.filled) {
      g.Find("H" + std::to_string(i)).transform().SetPosition(ZoneOf(i));
      g.engine.Step(2);
    }
    EXPECT_EQ(UIManager::currentState == UIManager::GameState::LevelComplete, c.complete) << c.zones << " zones";
    EXPECT_EQ(ScoreChecker::numberOfTriggered, int(c.filled.size()));
  }
}

TEST_F(PoseCheckTest, CompletionLocksEveryHandleAndGlidesItOntoItsZoneCentre) {
  Load(4);
  // Entered off centre, about 0.14 away but still touching, so the later glide to the centre has a
  // distance to cover.
  for (int i = 0; i < 3; ++i) Enter(i, i, {0.1f, -0.1f, 0});
  // The last handle is dragged in and still held at completion.
  f.engine.PressAt(f.ScreenOf(Handle(3).position()));
  f.engine.MoveTo(f.ScreenOf(ZoneOf(3) + Vec3(0.15f, 0, 0)));
  Settle();
  ASSERT_TRUE(Complete());
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Handle(i).GetComponent<game::ObjectDragger>()->enabled()) << i;
  // The pointer is still pressed. A dragger left enabled would carry handle 3 down with it, away
  // from its zone.
  f.engine.MoveTo(f.ScreenOf({0, -2, 0}));
  // Long enough for the glide to end within the 1e-4 tolerance.
  f.engine.StepSeconds(4);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(glm::distance(Handle(i).position(), ZoneOf(i)), 0, 1e-4) << i;
}

TEST_F(PoseCheckTest, EveryZoneResetsTheSharedValuesAtCreationAndStart) {
  // Set to wrong values before loading, so the zero and false below can only come from the zones'
  // own resets.
  ScoreChecker::numberOfTriggered = 9;
  ScoreChecker::isAllInside = true;
  Load(4, R"(, {"name": "Late", "position": [6, 0, 0], "active": false, "components": [
      {"type": "SphereCollider", "radius": 0.25}, {"type": "ObjectDragger"}],
      "children": [{"name": "Zone", "position": [0, 3, 0], "components": [
        {"type": "SphereCollider", "isTrigger": true, "radius": 0.2},
                                                  {"type": "ScoreChecker"}]}]})");
  EXPECT_EQ(ScoreChecker::numberOfTriggered, 0);
  EXPECT_FALSE(ScoreChecker::isAllInside);
  EXPECT_TRUE(f.engine.log().Contains("zones holding their handle: 0"));
  EXPECT_TRUE(f.engine.log().Contains("pose complete: false"));
  // Raises the count to 2, so that the late reset is visible.
  Enter(0, 0);
  Enter(1, 1);
  // A zone that becomes active after play has begun starts the count afresh.
  f.Find("Late").SetActive(true);
  f.engine.Step();
  // Handles 0 and 1 are still in their zones, yet the count is 0: the late start wipes it without
  // counting them again.
  EXPECT_EQ(ScoreChecker::numberOfTriggered, 0);
}

TEST_F(PoseCheckTest, AZoneWithoutAHandleNeverCounts) {
  // Neither a handle-less collider nor another zone is taken for its handle.
  Load(0, R"({"name": "Zone", "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 0.5},
                                              {"type": "ScoreChecker"}]},
             {"name": "Other", "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 0.5},
                                              {"type": "ScoreChecker"}]},
             {"name": "Ball", "components": [{"type": "SphereCollider", "radius": 0.2}]})");
  // None of the three objects is given a position, so they overlap at one spot; contact alone must
  // not count.
  EXPECT_EQ(ScoreChecker::numberOfTriggered, 0);
  EXPECT_TRUE(f.engine.log().Contains("is not placed below a handle"));
}

TEST_F(PoseCheckTest, TheZonesDoNotLookAtTheGameState) {
  Load(4);
  // Confirms that play was never marked as begun, so completion below rests on the zones alone.
  ASSERT_EQ(UIManager::currentState, UIManager::GameState::None);
  for (int i = 0; i < 4; ++i) Enter(i, i);
  EXPECT_TRUE(Complete());
}

}  // namespace
