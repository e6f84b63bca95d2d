// Two-bone limb solver: reach, bone lengths, bend direction, clamping, and
// the solver configured in a scene file and run by the frame.
#include <gtest/gtest.h>

#include <fstream>

#include "common/harness.h"
#include "platform/core/scene_loader.h"
#include "platform/ik/two_bone_ik.h"

using namespace platform;
using testing_support::TestEngine;

namespace {

constexpr float kTol = 1e-4f;

float Dist(Vec3 a, Vec3 b) { return glm::length(a - b); }

// An arm along +x: shoulder at the origin, elbow at 1, hand at 1 + `lower`.
struct IKTest : ::testing::Test {
  // Leaves `ik->hint` unset, so a test that wants a hint assigns hintT itself. A second call adds
  // another arm to the same scene and points ik, targetT and hintT at the new objects.
  void Build(float lower = 1) {
    GameObject& shoulder = scene.CreateObject("Shoulder");
    GameObject& elbow = scene.CreateObject("Elbow", &shoulder.transform());
    elbow.transform().SetLocalPosition({1, 0, 0});
    GameObject& hand = scene.CreateObject("Hand", &elbow.transform());
    hand.transform().SetLocalPosition({lower, 0, 0});
    targetT = &scene.CreateObject("Target").transform();
    hintT = &scene.CreateObject("Hint").transform();
    ik = &shoulder.AddComponent<TwoBoneIK>();
    ik->root = &shoulder.transform();
    ik->middle = &elbow.transform();
    ik->end = &hand.transform();
    ik->target = targetT;
  }
  Vec3 Root() const { return ik->root->position(); }
  Vec3 Middle() const { return ik->middle->position(); }
  Vec3 End() const { return ik->end->position(); }
  // Each solve starts from the pose the previous one left, so the order of calls within a test
  // matters.
  void SolveFor(Vec3 target) {
    targetT->SetPosition(target);
    ik->Solve();
  }

  TestEngine t;
  Scene& scene = t.NewScene();
  TwoBoneIK* ik = nullptr;
  Transform* targetT = nullptr;
  Transform* hintT = nullptr;
};

// The tolerance equals one frame's movement, so a solver that ignored such small steps would be
// 0.0002 behind after two frames and fail.
TEST_F(IKTest, FollowsAHandleThatMovesATenthOfAMillimetrePerFrame) {
  Build(0.8f);
  Vec3 target(1, 1, 0);
  SolveFor(target);
  for (int frame = 0; frame < 50; ++frame) {
    target += Vec3(0.0001f, 0, 0);
    SolveFor(target);
    ASSERT_NEAR(Dist(End(), target), 0, kTol) << "frame " << frame;
  }
}

TEST_F(IKTest, ReachesEveryTargetInRangeAndKeepsTheBoneLengths) {
  Build(0.8f);
  // With bones of 1 and 0.8 the hand can reach distances from 0.2 to 1.8; these targets lie
  // between about 0.36 and 1.71.
  for (Vec3 target : {Vec3(1, 1, 0), Vec3(0.5f, 1.2f, 0.3f), Vec3(-1, 0.5f, 1), Vec3(0.3f, 0.2f, 0),
                      Vec3(0, -1.7f, 0.2f), Vec3(1.2f, 0, 0)}) {
    for (int repeat = 0; repeat < 3; ++repeat) SolveFor(target);  // solving again changes nothing
    EXPECT_NEAR(Dist(End(), target), 0, kTol) << target.x << "," << target.y << "," << target.z;
    EXPECT_NEAR(Dist(Middle(), Root()), 1, kTol);
    EXPECT_NEAR(Dist(End(), Middle()), 0.8f, kTol);
  }
}

TEST_F(IKTest, TheJointBendsTowardsTheHintOrKeepsItsPlaneWithout) {
  Build();
  ik->hint = hintT;
  for (float side : {1.0f, -1.0f}) {
    hintT->SetPosition({0.6f, 0, side});
    SolveFor({1.2f, 0, 0});
    EXPECT_NEAR(Middle().y, 0, kTol);  // in the plane of shoulder, target and hint
    // Two bones of length 1 spanning 1.2 put the elbow sqrt(1 - 0.36) = 0.8 off the line.
    // Multiplying by `side` lets one check serve both directions.
    EXPECT_GT(Middle().z * side, 0.5f);
    EXPECT_NEAR(Dist(End(), {1.2f, 0, 0}), 0, kTol);
  }
  // This solve bends the arm within the z = 0 plane, so once the hint is removed the elbow must
  // stay in that plane.
  hintT->SetPosition({0.6f, 1, 0});
  SolveFor({1, 1, 0});
  ik->hint = nullptr;
  SolveFor({0.2f, 1.5f, 0});
  EXPECT_NEAR(Middle().z, 0, kTol);
  EXPECT_NEAR(Dist(End(), {0.2f, 1.5f, 0}), 0, kTol);
}

TEST_F(IKTest, OutOfReachTheLimbPointsStraightAtTheTarget) {
  Build();
  SolveFor({3, 4, 0});
  // The target is 5 away in direction (0.6, 0.8, 0): the elbow sits 1 along it and the hand 2, the
  // full length.
  EXPECT_NEAR(Dist(Middle(), {0.6f, 0.8f, 0}), 0, kTol);
  EXPECT_NEAR(Dist(End(), {1.2f, 1.6f, 0}), 0, kTol);

  Build(0.5f);  // a second arm with a short forearm, folded as far as it goes
  SolveFor({0, 0.1f, 0});
  // Bones of 1 and 0.5 cannot bring the hand closer than 0.5 to the shoulder, and the target is
  // only 0.1 away.
  EXPECT_NEAR(Dist(End(), Root()), 0.5f, kTol);
  EXPECT_NEAR(Dist(End(), Middle()), 0.5f, kTol);
}

TEST_F(IKTest, WeightBlendsAndMissingBonesLeaveThePoseAlone) {
  Build();
  ik->weight = 0;
  SolveFor({1, 1, 0});
  EXPECT_EQ(End(), Vec3(2, 0, 0));
  ik->weight = 0.5f;
  SolveFor({1, 1, 0});  // aims halfway from the hand to the target
  // Halfway between the untouched hand at (2, 0, 0) and the target at (1, 1, 0).
  EXPECT_NEAR(Dist(End(), {1.5f, 0.5f, 0}), 0, kTol);

  ik->weight = 1;
  ik->middle = nullptr;
  SolveFor({0, 2, 0});
  // Without a middle bone the solve changes nothing, so the hand is still where the half-weight
  // solve left it.
  EXPECT_NEAR(Dist(End(), {1.5f, 0.5f, 0}), 0, kTol);
}

TEST_F(IKTest, ATargetHangingBelowTheLimbStaysWhereItIs) {
  Build();
  // As a child of the hand the target is carried along whenever the limb turns, so the solver has
  // to hold its world position for both checks to pass.
  targetT->SetParent(ik->end.Get());
  targetT->SetPosition({1, 1, 0});
  ik->Solve();
  EXPECT_NEAR(Dist(targetT->position(), {1, 1, 0}), 0, kTol);
  EXPECT_NEAR(Dist(End(), {1, 1, 0}), 0, kTol);
}

class MoveTargetInUpdate : public Behaviour {
 public:
  void Update() override { transform().Translate({0, 0.1f, 0}); }
};

TEST_F(IKTest, ConfiguredInASceneFileAndSolvedAfterTheFramesUpdates) {
  // The type has to be registered before the scene file that names it is loaded.
  if (!TypeRegistry::Instance().Find<MoveTargetInUpdate>())
    TypeRegistry::Instance().Register<MoveTargetInUpdate>("MoveTargetInUpdate");
  testing_support::TempDir dir;
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is loaded.
  std::ofstream(dir / "limb.json") << R"({"objects": [
    {"name": "Leg", "components": [
      {"type": "TwoBoneIK", "root": "Leg/Hip", "middle": "Leg/Hip/Knee", "end": "Leg/Hip/Knee/Foot",
       "target": "Handle", "hint": "KneeHint", "weight": 1}],
     "children": [{"name": "Hip", "children": [{"name": "Knee", "position": [0, -1, 0],
                   "children": [{"name": "Foot", "position": [0, -1, 0]}]}]}]},
    {"name": "Handle", "position": [0.5, -1.5, 0], "components": [{"type": "MoveTargetInUpdate"}]},
    {"name": "KneeHint", "position": [0, -1, 2]}]})";
  Scene& loaded = t.NewScene("Loaded");
  ASSERT_EQ(SceneLoader(loaded).LoadFile(dir / "limb.json"), "");
  t.Step(3);
  Vec3 handle = loaded.Find("Handle")->transform().position();
  // Three frames at 0.1 each. The foot must match this final position; solving ahead of the
  // updates would leave it one frame, 0.1, behind.
  EXPECT_NEAR(handle.y, -1.5f + 0.3f, kTol);
  EXPECT_NEAR(Dist(loaded.Find("Leg/Hip/Knee/Foot")->transform().position(), handle), 0, kTol);
  EXPECT_GT(loaded.Find("Leg/Hip/Knee")->transform().position().z, 0.1f);  // the knee bends forward
  // The fixture's own scene has no limb here because Build() is not called.
  EXPECT_EQ(IKSystem::Of(t.engine()).limbCount(), 1u);
}

}  // namespace
