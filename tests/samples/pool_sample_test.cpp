// The pool sample: space releases take balls from the pool, each goes back
// 2 s later, the longest-pooled one is reused first, and the pool is emptied
// when the controller goes.
#include <gtest/gtest.h>

#include <vector>

#include "framework/utils/pool.h"
#include "sample_scene.h"
#include "samples/pool/pool_controller.h"

using platform::Key;
using samples::pool::PoolObjectMono;

namespace {

struct PoolSample : ::testing::Test {
  /// The copies of the template (roots of the scene), oldest first.
  std::vector<platform::GameObject*> Balls() {
    std::vector<platform::GameObject*> balls;
    for (platform::Transform* root : s.scene().roots())
      if (root->gameObject().GetComponent<PoolObjectMono>()) balls.push_back(&root->gameObject());
    return balls;
  }
  std::vector<bool> Active() {
    std::vector<bool> active;
    for (auto* ball : Balls()) active.push_back(ball->activeSelf());
    return active;
  }
  void TearDown() override { framework::utils::Pool<PoolObjectMono>::ForceClearAll(); }
  samples_test::SampleScene s{"pool"};
};

TEST_F(PoolSample, ThreeQuickReleasesMakeThreeCopiesThatReturnAfterTwoSecondsAndAreReusedOldestFirst) {
  ASSERT_TRUE(Balls().empty());
  s.t.TapKey(Key::Space);  // released at 0.0 s
  s.t.StepSeconds(0.5f);
  s.t.TapKey(Key::Space);  // about 0.53 s
  s.t.StepSeconds(0.5f);
  s.t.TapKey(Key::Space);  // about 1.07 s
  std::vector<platform::GameObject*> copies = Balls();
  ASSERT_EQ(copies.size(), 3u);
  EXPECT_EQ(Active(), (std::vector<bool>{true, true, true}));

  s.t.StepSeconds(2.0f - 1.1f - 0.05f);  // just before the first is due
  EXPECT_EQ(Active(), (std::vector<bool>{true, true, true}));
  s.t.StepSeconds(0.1f);
  EXPECT_EQ(Active(), (std::vector<bool>{false, true, true}));
  s.t.StepSeconds(0.55f);
  EXPECT_EQ(Active(), (std::vector<bool>{false, false, true}));
  s.t.StepSeconds(0.55f);
  EXPECT_EQ(Active(), (std::vector<bool>{false, false, false}));

  s.t.TapKey(Key::Space);
  EXPECT_EQ(Balls(), copies);  // no new copy: the first one is back
  EXPECT_EQ(Active(), (std::vector<bool>{true, false, false}));
  s.t.TapKey(Key::Space);
  EXPECT_EQ(Active(), (std::vector<bool>{true, true, false}));
  s.t.StepSeconds(2.1f);
  EXPECT_EQ(Active(), (std::vector<bool>{false, false, false}));
  // The template itself is never handed out or touched.
  EXPECT_TRUE(s.Object("Templates/Ball").activeSelf());
  EXPECT_EQ(s.t.log().Count(platform::LogLevel::Error), 0);
}

TEST_F(PoolSample, HoldingSpaceTakesNothingUntilTheRelease) {
  s.t.Play({testing_support::script::KeyDown(Key::Space, 30)});
  EXPECT_TRUE(Balls().empty());
  s.t.KeyUp(Key::Space);
  EXPECT_EQ(Balls().size(), 1u);
}

TEST_F(PoolSample, DestroyingTheControllerEmptiesThePool) {
  s.t.TapKey(Key::Space);
  s.t.StepSeconds(2.1f);
  ASSERT_EQ(Active(), std::vector<bool>{false});  // pooled, still alive
  s.e().Destroy(s.Object("PoolController"));
  s.t.Step();
  bool made = false;
  PoolObjectMono fresh;
  PoolObjectMono* got = framework::utils::Pool<PoolObjectMono>::GetFromPool([&] {
    made = true;
    return &fresh;
  });
  EXPECT_TRUE(made);
  EXPECT_EQ(got, &fresh);
}

}  // namespace
