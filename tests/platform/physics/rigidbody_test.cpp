// The rigid body: velocity and gravity on each fixed step, and a kinematic
// body left to code.
#include <gtest/gtest.h>

#include "common/harness.h"
#include "platform/physics/rigidbody.h"

namespace {

TEST(Rigidbody, FallsByGravityAndDriftsByItsVelocityUnlessKinematic) {
  if (!platform::TypeRegistry::Instance().Find<platform::Rigidbody>())
    platform::TypeRegistry::Instance().Register<platform::Rigidbody>("Rigidbody");
  testing_support::TestEngine t;
  platform::Scene& scene = t.NewScene();
  auto& falling = scene.CreateObject("Falling").AddComponent<platform::Rigidbody>();
  falling.velocity = {1, 0, 0};
  auto& floating = scene.CreateObject("Floating").AddComponent<platform::Rigidbody>();
  floating.useGravity = false;
  floating.velocity = {0, 0, 2};
  auto& kinematic = scene.CreateObject("Kinematic").AddComponent<platform::Rigidbody>();
  kinematic.isKinematic = true;
  kinematic.velocity = {5, 5, 5};

  const int steps = 50;  // one second of fixed steps of 0.02 s
  t.engine().time().fixedDeltaTime = 0.02f;
  t.Step(steps, 0.02f);
  // Semi-implicit Euler: the fall after n steps is g dt^2 n(n+1)/2.
  const float fall = platform::Rigidbody::kGravity * 0.02f * 0.02f * steps * (steps + 1) / 2;
  EXPECT_NEAR(falling.transform().position().x, 1.0f, 1e-4);
  EXPECT_NEAR(falling.transform().position().y, -fall, 1e-3);
  EXPECT_NEAR(falling.velocity.y, -platform::Rigidbody::kGravity, 1e-3);
  EXPECT_NEAR(floating.transform().position().z, 2.0f, 1e-4);
  EXPECT_EQ(floating.transform().position().y, 0.0f);
  EXPECT_EQ(kinematic.transform().position(), platform::Vec3(0));
}

}  // namespace
