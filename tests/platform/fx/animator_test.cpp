// The animator plays while enabled, from the start each time, and puts its
// object back when switched off.
#include <gtest/gtest.h>

#include "common/harness.h"
#include "platform/fx/animator.h"

namespace {

TEST(Animator, PlaysWhileEnabledRestartsWhenSwitchedOnAndRestoresTheRestPlacement) {
  testing_support::TestEngine t;
  auto& go = t.NewScene().CreateObject("Hand");
  go.transform().SetLocalPosition({1, 2, 0});
  auto& anim = go.AddComponent<platform::Animator>();
  anim.clip = "drag";
  anim.duration = 1;
  anim.path = {0, 3, 0};
  // The rest position's y of 2 plus the path's 3 gives the expected 5.
  t.Step(27);  // 0.45 s: the far end of the path
  EXPECT_NEAR(go.transform().localPosition().y, 5, 0.05);
  anim.SetEnabled(false);
  // Compared exactly: the rest placement must come back as it was, without rounding left over from
  // the motion.
  EXPECT_EQ(go.transform().localPosition(), platform::Vec3(1, 2, 0));
  t.Step(10);
  EXPECT_EQ(go.transform().localPosition(), platform::Vec3(1, 2, 0));
  anim.SetEnabled(true);
  EXPECT_FLOAT_EQ(anim.time(), 0);
  // Six frames are 0.1 s, partway along the path, so y lies strictly between rest and far end.
  t.Step(6);
  EXPECT_GT(go.transform().localPosition().y, 2);
  EXPECT_LT(go.transform().localPosition().y, 5);
}

TEST(Animator, PulseBreathesTheScaleAroundItsRest) {
  testing_support::TestEngine t;
  auto& go = t.NewScene().CreateObject("Heart");
  auto& anim = go.AddComponent<platform::Animator>();
  anim.clip = "pulse";
  anim.duration = 1;
  anim.amount = 0.2f;
  // Starting values outside the expected range let the first sample replace both.
  float lo = 10, hi = 0;
  // Sixty frames cover the one-second duration, enough to meet both extremes, 1 + 0.2 and 1 - 0.2.
  for (int i = 0; i < 60; ++i) {
    t.Step();
    lo = std::min(lo, go.transform().localScale().x);
    hi = std::max(hi, go.transform().localScale().x);
  }
  EXPECT_NEAR(hi, 1.2f, 0.01f);
  EXPECT_NEAR(lo, 0.8f, 0.01f);
}

}  // namespace
