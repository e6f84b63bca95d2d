// Collider shapes placed by their objects: closest points, bounds, ray hits
// and overlaps, checked against hand-worked values and, for the pair tests,
// against independent brute-force computations.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "common/harness.h"
#include "platform/physics/collider.h"

using namespace platform;
using testing_support::TestEngine;

namespace {

constexpr float kTol = 1e-4f;

#define EXPECT_VEC3_NEAR(a, b)                     \
  do {                                             \
    Vec3 a_ = (a), b_ = (b);                       \
    EXPECT_NEAR(a_.x, b_.x, kTol) << #a " vs " #b; \
    EXPECT_NEAR(a_.y, b_.y, kTol) << #a " vs " #b; \
    EXPECT_NEAR(a_.z, b_.z, kTol) << #a " vs " #b; \
  } while (0)

Quat AboutZ(float degrees) { return glm::angleAxis(glm::radians(degrees), Vec3(0, 0, 1)); }

struct ShapesTest : ::testing::Test {
  TestEngine t;
  Scene& scene = t.NewScene();

  template <class C>
  C& Make(Vec3 position, Quat rotation = Quat(1, 0, 0, 0), Vec3 scale = Vec3(1)) {
    GameObject& go = scene.CreateObject("Shape");
    go.transform().SetPosition(position);
    go.transform().SetRotation(rotation);
    go.transform().SetLocalScale(scale);
    return go.AddComponent<C>();
  }
};

TEST_F(ShapesTest, ClosestPointIsTheSurfacePointOutsideAndThePointItselfInside) {
  auto& rotated = Make<BoxCollider>(Vec3(0), AboutZ(45));
  rotated.size = Vec3(2);
  // The square's corner points along +x after the turn.
  EXPECT_VEC3_NEAR(rotated.ClosestPoint({3, 0, 0}), Vec3(std::sqrt(2.0f), 0, 0));
  EXPECT_VEC3_NEAR(rotated.ClosestPoint({0.2f, 0.3f, 0.1f}), Vec3(0.2f, 0.3f, 0.1f));

  auto& scaled = Make<BoxCollider>(Vec3(0), Quat(1, 0, 0, 0), Vec3(2, 1, 1));
  scaled.center = Vec3(0.5f, 0, 0);  // local, so 1 unit in the world
  EXPECT_VEC3_NEAR(scaled.ClosestPoint({5, 0.2f, 9}), Vec3(2, 0.2f, 0.5f));

  auto& sphere = Make<SphereCollider>(Vec3(1, 0, 0), Quat(1, 0, 0, 0), Vec3(1, 3, 1));
  EXPECT_VEC3_NEAR(sphere.ClosestPoint({1, 5, 0}), Vec3(1, 1.5f, 0));  // radius grows with the largest axis
  EXPECT_VEC3_NEAR(sphere.ClosestPoint({1.5f, 0, 0}), Vec3(1.5f, 0, 0));

  auto& capsule = Make<CapsuleCollider>(Vec3(0));
  capsule.direction = 0;
  capsule.height = 4;
  EXPECT_VEC3_NEAR(capsule.ClosestPoint({5, 0, 0}), Vec3(2, 0, 0));           // beyond a cap
  EXPECT_VEC3_NEAR(capsule.ClosestPoint({0.7f, 3, 0}), Vec3(0.7f, 0.5f, 0));  // beside the body
  EXPECT_VEC3_NEAR(capsule.ClosestPoint({1.8f, 0.1f, 0}), Vec3(1.8f, 0.1f, 0));

  auto& stubby = Make<CapsuleCollider>(Vec3(0));
  stubby.height = 0.5f;  // shorter than its caps: a sphere of the radius
  EXPECT_VEC3_NEAR(stubby.ClosestPoint({0, 3, 0}), Vec3(0, 0.5f, 0));
}

TEST_F(ShapesTest, BoundsEncloseTheTurnedShape) {
  auto& box = Make<BoxCollider>(Vec3(1, 2, 3), AboutZ(45));
  box.size = Vec3(2);
  Bounds b = box.bounds();
  EXPECT_VEC3_NEAR(b.center, Vec3(1, 2, 3));
  EXPECT_VEC3_NEAR(b.extents, Vec3(std::sqrt(2.0f), std::sqrt(2.0f), 1));

  auto& capsule = Make<CapsuleCollider>(Vec3(0), AboutZ(90));  // its Y axis now lies along X
  capsule.height = 4;
  EXPECT_VEC3_NEAR(capsule.bounds().extents, Vec3(2, 0.5f, 0.5f));

  auto& sphere = Make<SphereCollider>(Vec3(0), Quat(1, 0, 0, 0), Vec3(-2, 1, 1));
  EXPECT_VEC3_NEAR(sphere.bounds().extents, Vec3(1));  // negative scale counts by size

  EXPECT_TRUE(b.Contains(b.max()));
  EXPECT_FALSE(b.Contains(b.max() + Vec3(0, 0, 0.01f)));
}

TEST_F(ShapesTest, RaysHitTheNearSurfaceAndMissFromInside) {
  auto& box = Make<BoxCollider>(Vec3(0), AboutZ(30));
  box.size = Vec3(2);
  auto& sphere = Make<SphereCollider>(Vec3(0));
  sphere.radius = 1;
  auto& capsule = Make<CapsuleCollider>(Vec3(0));
  capsule.height = 4;

  Ray down{{0, 0, 10}, {0, 0, -2}};  // not unit length: still world distances
  EXPECT_NEAR(*box.Raycast(down), 9, kTol);
  EXPECT_NEAR(*sphere.Raycast(down), 9, kTol);
  EXPECT_NEAR(*capsule.Raycast(down), 9.5f, kTol);
  EXPECT_NEAR(*capsule.Raycast({{0, 10, 0}, {0, -1, 0}}), 8, kTol);       // onto the cap
  EXPECT_NEAR(*capsule.Raycast({{5, 1.2f, 0}, {-1, 0, 0}}), 4.5f, kTol);  // onto the body

  Ray away{{0, 0, 10}, {0, 0, 1}};
  Ray past{{3, 3, 10}, {0, 0, -1}};
  Ray inside{{0, 0, 0.1f}, {0, 0, -1}};
  for (Collider* c : std::initializer_list<Collider*>{&box, &sphere, &capsule}) {
    EXPECT_FALSE(c->Raycast(away));
    EXPECT_FALSE(c->Raycast(past));
    EXPECT_FALSE(c->Raycast(inside));
  }
}

TEST_F(ShapesTest, OverlapsOfEveryPairOfKinds) {
  auto& box = Make<BoxCollider>(Vec3(0));
  auto& turned = Make<BoxCollider>(Vec3(1.2f, 0, 0), AboutZ(45));  // corner reaches x = 0.49
  auto& sphere = Make<SphereCollider>(Vec3(0.9f, 0.9f, 0));        // 0.57 from the box's corner
  auto& capsule = Make<CapsuleCollider>(Vec3(-1.4f, 0, 0));        // along y, surface at x = -0.9
  EXPECT_TRUE(Overlaps(box, turned));
  EXPECT_FALSE(Overlaps(box, sphere));
  EXPECT_FALSE(Overlaps(box, capsule));
  EXPECT_TRUE(Overlaps(turned, sphere));

  turned.transform().SetPosition({1.3f, 0, 0});
  EXPECT_FALSE(Overlaps(box, turned));
  sphere.radius = 0.6f;
  EXPECT_TRUE(Overlaps(sphere, box));
  capsule.transform().SetPosition({-0.95f, 0, 0});
  EXPECT_TRUE(Overlaps(capsule, box));
  EXPECT_FALSE(Overlaps(capsule, sphere));
  capsule.transform().SetPosition({0.5f, 0.1f, 0});
  capsule.transform().SetRotation(AboutZ(90));  // core from x = 0 to 1 at y = 0.1, 0.8 below the sphere
  EXPECT_TRUE(Overlaps(capsule, sphere));
  sphere.radius = 0.25f;
  EXPECT_FALSE(Overlaps(capsule, sphere));

  auto& other = Make<CapsuleCollider>(Vec3(0.5f, 3, 0), AboutZ(90));  // 2.9 above the first
  EXPECT_FALSE(Overlaps(capsule, other));
  other.radius = 2.6f;
  EXPECT_TRUE(Overlaps(capsule, other));
}

// Two boxes meet exactly when an edge of one enters the other: a separate
// route to the answer from the separating-axis test.
TEST(ShapeMath, BoxBoxAgreesWithEdgeTests) {
  std::mt19937 gen(7);
  std::uniform_real_distribution<float> pos(-1.5f, 1.5f), half(0.1f, 1.0f), angle(-3.14f, 3.14f);
  auto randomBox = [&] {
    Quat q = glm::angleAxis(angle(gen), glm::normalize(Vec3(pos(gen), pos(gen), pos(gen)) + Vec3(0.01f)));
    return WorldShape::Box({pos(gen), pos(gen), pos(gen)}, glm::mat3_cast(q), {half(gen), half(gen), half(gen)});
  };
  auto edgeEnters = [](const WorldShape& edgesOf, const WorldShape& solid) {
    for (int axis = 0; axis < 3; ++axis)
      for (int s1 = -1; s1 <= 1; s1 += 2)
        for (int s2 = -1; s2 <= 1; s2 += 2) {
          int j = (axis + 1) % 3, k = (axis + 2) % 3;
          Vec3 base = edgesOf.center + edgesOf.axes[j] * (float(s1) * edgesOf.halfSize[j]) +
                      edgesOf.axes[k] * (float(s2) * edgesOf.halfSize[k]);
          Vec3 along = edgesOf.axes[axis] * edgesOf.halfSize[axis];
          if (ShapesOverlap(solid, WorldShape::Capsule(base - along, base + along, 0))) return true;
        }
    return false;
  };
  int overlapping = 0;
  for (int i = 0; i < 2000; ++i) {
    WorldShape a = randomBox(), b = randomBox();
    bool expected = edgeEnters(a, b) || edgeEnters(b, a);
    ASSERT_EQ(ShapesOverlap(a, b), expected) << "case " << i;
    overlapping += expected;
  }
  EXPECT_GT(overlapping, 200);
  EXPECT_LT(overlapping, 1800);
}

// The segment-to-box distance behind box/capsule overlaps is exact: a
// capsule just thicker than the sampled gap overlaps, one thinner by more
// than the sampling step does not.
TEST(ShapeMath, BoxCapsuleDistanceIsExact) {
  std::mt19937 gen(11);
  std::uniform_real_distribution<float> pos(-3, 3), half(0.2f, 1.0f);
  WorldShape box =
      WorldShape::Box(Vec3(0), glm::mat3_cast(glm::angleAxis(0.7f, glm::normalize(Vec3(1, 2, 3)))), {1.0f, 0.5f, 0.3f});
  for (int i = 0; i < 300; ++i) {
    Vec3 a{pos(gen), pos(gen), pos(gen)}, b{pos(gen), pos(gen), pos(gen)};
    constexpr int kSamples = 4000;
    float best = 1e9f;
    for (int s = 0; s <= kSamples; ++s) {
      Vec3 p = a + (b - a) * (float(s) / kSamples);
      best = std::min(best, glm::length(p - ShapeClosestPoint(box, p)));
    }
    if (best < 0.01f) continue;  // crossing the box
    float step = glm::length(b - a) / kSamples;
    EXPECT_TRUE(ShapesOverlap(box, WorldShape::Capsule(a, b, best + 1e-3f))) << "case " << i;
    EXPECT_FALSE(ShapesOverlap(box, WorldShape::Capsule(a, b, best - step - 1e-3f))) << "case " << i;
  }
}

}  // namespace
