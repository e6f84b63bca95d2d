// Tweens: eases, frame-exact timing with delays, start values read when a
// tween starts moving, quiet ends, callbacks, shakes and record pooling.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "common/harness.h"
#include "platform/core/camera.h"
#include "platform/tween/tween.h"

using namespace platform;
using testing_support::TestEngine;

namespace {

// Drives tweens through a test engine, stepping whole frames of 1/60 s and reading transforms,
// callback counts and the number of active tweens in between. Tests start tweens through the
// static Tweens calls, which take the object to change, and let the engine's steps advance them.
// Since frames are counted exactly, a one-second tween must still be short of its end after 59
// steps and be on it after 60. Later tests cover how tweens end early: by a kill, a lost target, a
// throwing callback or a change of scene.
struct TweenTest : ::testing::Test {
  Transform& Object(const std::string& name = "T", Vec3 at = Vec3(0)) {
    Transform& tr = scene.CreateObject(name).transform();
    tr.SetPosition(at);
    return tr;
  }
  TestEngine t;
  // Initialised from t, so it must stay declared after it.
  Scene& scene = t.NewScene();
};

TEST(TweenEase, EndpointsAreExactAndKnownValuesHold) {
  for (int e = 0; e <= int(Ease::OutBounce); ++e) {
    EXPECT_EQ(Evaluate(Ease(e), 0), 0) << e;
    EXPECT_EQ(Evaluate(Ease(e), 1), 1) << e;
    EXPECT_EQ(Evaluate(Ease(e), -0.5f), 0) << e;  // clamped
    EXPECT_EQ(Evaluate(Ease(e), 1.5f), 1) << e;
    // NaN compares false with both 0 and 1, so a plain range check would let it through; it has to
    // count as the start.
    EXPECT_EQ(Evaluate(Ease(e), NAN), 0) << e;
  }
  struct Case {
    Ease ease;
    float t, value;
  };
  // Worked by hand: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, InOutQuad at 0.25 is 2 * 0.25 * 0.25 =
  // 0.125, OutCubic at 0.5 is 1 - 0.125 = 0.875. The sine cases use a quarter of pi.
  for (const Case& c :
       {Case{Ease::Linear, 0.3f, 0.3f}, Case{Ease::OutQuad, 0.5f, 0.75f}, Case{Ease::InQuad, 0.5f, 0.25f},
        Case{Ease::InSine, 0.5f, 1 - std::cos(0.7853982f)}, Case{Ease::OutSine, 0.5f, std::sin(0.7853982f)},
        Case{Ease::InOutQuad, 0.25f, 0.125f}, Case{Ease::OutCubic, 0.5f, 0.875f}})
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.value, 1e-5f) << int(c.ease);
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);  // overshoots on the way
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST_F(TweenTest, MoveLandsOnItsEndOnTheLastFrameAndCompletesOnce) {
  Transform& tr = Object("T", {1, 0, 0});
  int completed = 0;
  TweenHandle h = Tweens::Move(tr, {3, 2, 0}, 1.0f).OnComplete([&] { ++completed; });
  t.Step(30);
  // Halfway through, the default OutQuad gives 0.75, so x is 1 + 2 * 0.75 = 2.5.
  EXPECT_NEAR(tr.position().x, 1 + 2 * Evaluate(kDefaultEase, 0.5f), 1e-4f);
  t.Step(29);
  EXPECT_NE(tr.position(), Vec3(3, 2, 0));
  EXPECT_TRUE(h.IsActive());
  t.Step(1);
  // Compared exactly: the last frame must give the end value itself, not a sum of steps close to
  // it.
  EXPECT_EQ(tr.position(), Vec3(3, 2, 0));
  EXPECT_FALSE(h.IsActive());
  t.Step(5);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayRunsBeforeTheStartValueIsRead) {
  Transform& tr = Object();
  Tweens::Move(tr, {10, 0, 0}, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
  t.Step(15);
  EXPECT_EQ(tr.position(), Vec3(0));
  tr.SetPosition({4, 0, 0});  // moved by something else during the delay
  t.Step(30);                 // the delay ends: 0.75 s in, 0.25 s of moving
  // A start value read when the tween was created would give 10 * 0.25 = 2.5 here instead of 5.5.
  EXPECT_NEAR(tr.position().x, 4 + 6 * 0.25f, 1e-3f);
  t.Step(44);
  EXPECT_LT(tr.position().x, 10);
  t.Step(1);  // delay plus duration: 1.5 s = 90 frames
  EXPECT_EQ(tr.position().x, 10);
}

TEST_F(TweenTest, GoneTargetsAndKillsEndWithoutCallbacks) {
  Transform& a = Object("A");
  Transform& b = Object("B");
  Transform& c = Object("C");
  int callbacks = 0;
  TweenHandle ha = Tweens::Move(a, {1, 0, 0}, 1).OnComplete([&] { ++callbacks; });
  TweenHandle hb = Tweens::Move(b, {1, 0, 0}, 1).OnComplete([&] { ++callbacks; });
  // Two tweens on c, of different kinds, so that killing by target has to find both and return 2.
  Tweens::Scale(c, 2.0f, 1).OnComplete([&] { ++callbacks; });
  Tweens::LocalMove(c, {0, 1, 0}, 1);
  t.Step(10);
  t.engine().Destroy(a.gameObject());
  hb.Kill();
  EXPECT_EQ(Tweens::Kill(c), 2);
  t.Step(100);
  EXPECT_EQ(callbacks, 0);
  EXPECT_FALSE(ha.IsActive());
  EXPECT_FALSE(hb.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
  hb.SetEase(Ease::Linear).SetDelay(1).OnComplete([&] { ++callbacks; }).Kill();  // no effect once ended
  EXPECT_FALSE(TweenHandle().IsActive());
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameClockStands) {
  Transform& scaled = Object("Scaled");
  Transform& unscaled = Object("Unscaled");
  Tweens::Scale(scaled, 2.0f, 0.5f);
  Tweens::Scale(unscaled, 2.0f, 0.5f).SetUnscaled();
  // The 30 steps below still cover 0.5 s of real frame time, the full length of the unscaled
  // tween, while the scaled one gets no time at all and keeps its scale of 1.
  t.engine().time().timeScale = 0;
  t.Step(30);
  EXPECT_EQ(scaled.localScale(), Vec3(1));
  EXPECT_EQ(unscaled.localScale(), Vec3(2));
}

TEST_F(TweenTest, ValueTweensFeedTheirCallbackAndEndWithTheOwnerOrAFailure) {
  Transform& owner = Object();
  std::vector<float> seen;
  Tweens::Value(owner, 10, 20, 0.05f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
  // One step more than the tween needs: a fourth value would show that it ran on past its end.
  t.Step(4);
  ASSERT_EQ(seen.size(), 3u);  // 3 frames reach 0.05 s
  EXPECT_NEAR(seen[0], 10 + 10 / 3.0f, 1e-3f);
  EXPECT_EQ(seen[2], 20);

  int calls = 0;
  // If the tween outlived its exception, five steps would call this five times and log five
  // failures; it has to end at the first.
  Tweens::Value(owner, 0, 1, 1, [&](float) {
    ++calls;
    throw std::runtime_error("apply failed");
  });
  auto gone = Tweens::Value(owner.gameObject().AddComponent<Camera>(), 0, 1, 1, [&](float) { ++calls; });
  t.engine().Destroy(*owner.gameObject().GetComponent<Camera>());
  t.Step(5);
  EXPECT_EQ(calls, 2);  // one failing step; the camera's tween ran once before it went
  EXPECT_EQ(t.log().CountContaining("apply failed"), 1);
  EXPECT_FALSE(gone.IsActive());
}

TEST_F(TweenTest, ALaterTweenOnTheSameTargetWins) {
  Transform& tr = Object();
  Tweens::Move(tr, {5, 0, 0}, 1);
  Tweens::Move(tr, {0, 5, 0}, 1);
  t.Step(60);
  // Both moves end on the same frame and write the same position, so an x of 0 shows that nothing
  // of the first one is left.
  EXPECT_EQ(tr.position(), Vec3(0, 5, 0));
}

TEST_F(TweenTest, SnappingKeepsWholeUnits) {
  Transform& tr = Object();
  Tweens::Move(tr, {3, -2, 0}, 0.5f, /*snapping=*/true).SetEase(Ease::Linear);
  for (int i = 0; i < 30; ++i) {
    t.Step();
    Vec3 p = tr.position();
    // Unsnapped, x would grow by 0.1 a frame, so most frames would fail this check.
    ASSERT_EQ(p, glm::round(p)) << "frame " << i;
  }
  EXPECT_EQ(tr.position(), Vec3(3, -2, 0));
}

TEST_F(TweenTest, ScaleShakeStaysWithinItsStrengthAndEndsWhereItBegan) {
  Transform& tr = Object();
  tr.SetLocalScale(Vec3(2));
  Tweens::ShakeScale(tr, 0.75f, 1, 10, 35, true);
  float widest = 0;
  for (int i = 0; i < 45; ++i) {
    t.Step();
    float off = glm::length(tr.localScale() - Vec3(2));
    EXPECT_LE(off, 1 + 1e-4f) << "frame " << i;
    widest = std::max(widest, off);
  }
  // A shake that never moved would pass the other checks; this one demands visible motion.
  EXPECT_GT(widest, 0.3f);
  EXPECT_EQ(tr.localScale(), Vec3(2));
}

TEST_F(TweenTest, CompletionCallbacksMayStartTheNextTween) {
  Transform& tr = Object();
  Tweens::Move(tr, {1, 0, 0}, 0.1f).OnComplete([&] { Tweens::Move(tr, {1, 1, 0}, 0.1f); });
  t.Step(6);
  EXPECT_EQ(tr.position(), Vec3(1, 0, 0));
  // The first tween has ended and the one made in its callback is already counted, though it has
  // not moved anything yet.
  EXPECT_EQ(Tweens::ActiveCount(), 1u);
  t.Step(6);  // the second starts in the frame after the first ends
  EXPECT_EQ(tr.position(), Vec3(1, 1, 0));
}

// A zone pulling its handle starts a one-second move every frame: the
// records are reused, so the pool stops growing once the first ones end.
TEST_F(TweenTest, AMoveStartedEveryFrameReusesRecordsAndGlidesOntoTheGoal) {
  Transform& tr = Object("Handle", {2, 1, 0});
  auto& runner = TweenSystem::Of(t.engine());
  size_t poolAfterTwoSeconds = 0;
  for (int frame = 0; frame < 180; ++frame) {
    Tweens::Move(tr, {0, 0, 0}, 1.0f);
    t.Step();
    // Each move lasts 60 frames, so by now as many end as start and the pool should have reached
    // its full size.
    if (frame == 120) poolAfterTwoSeconds = runner.poolSize();
  }
  EXPECT_EQ(runner.poolSize(), poolAfterTwoSeconds);
  // About 60 one-second moves overlap at any time; without reuse the pool would hold 180 records.
  EXPECT_LE(runner.poolSize(), 62u);
  EXPECT_LT(glm::length(tr.position()), 1e-3f);
}

TEST_F(TweenTest, LeavingASceneEndsItsTweensAndFreesTheirCallbacks) {
  Transform& tr = Object();
  // A probe for the callback's lifetime: the lambda's copy raises the count to 2, and only
  // destroying the lambda, not just stopping its tween, brings it back to 1.
  auto captured = std::make_shared<int>(0);
  Tweens::Value(tr, 0, 1, 5, [captured](float) {});
  Tweens::Move(tr, {1, 0, 0}, 5);
  t.Step();
  EXPECT_EQ(Tweens::ActiveCount(), 2u);
  t.NewScene("Next");
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
  EXPECT_EQ(captured.use_count(), 1);
}

}  // namespace
