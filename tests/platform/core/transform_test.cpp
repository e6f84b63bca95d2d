// Cached world values: every write (local and world setters, re-parenting,
// instantiating under a parent, a child rescued from a destroyed parent) is
// seen by the next read anywhere below it, compared with the world values
// walked up the parent chain from the local ones.
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <random>
#include <string>
#include <vector>

#include "common/harness.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

using namespace platform;
using testing_support::TestEngine;

namespace {

// Rebuilds the world matrix from local values alone, recursing up to the root and applying scale,
// then rotation, then translation at each level, with the parent's matrix on the left. It reads no
// world value of a Transform, so a stale cache cannot leak into the reference.
Mat4 WalkedMatrix(const Transform& t) {
  Mat4 local = glm::translate(Mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
               glm::scale(Mat4(1), t.localScale());
  return t.parent() ? WalkedMatrix(*t.parent()) * local : local;
}

// Multiplied up from the local rotations rather than extracted from the matrix, which turned,
// uneven scales can skew.
Quat WalkedRotation(const Transform& t) {
  return t.parent() ? WalkedRotation(*t.parent()) * t.localRotation() : t.localRotation();
}

// One inactive ancestor is enough to make the whole branch below it inactive.
bool WalkedActive(const Transform& t) {
  return t.gameObject().activeSelf() && (!t.parent() || WalkedActive(*t.parent()));
}

// A component-by-component product that ignores rotations, so this is the definition lossyScale()
// is held to even below turned parents.
Vec3 WalkedScale(const Transform& t) { return t.parent() ? WalkedScale(*t.parent()) * t.localScale() : t.localScale(); }

// Returns the largest element difference, absolute where the reference `b` is at most 1 in size
// and relative above that: 100.01 against 100 counts as about 1e-4. The reference must therefore
// be the second argument.
float MatrixError(const Mat4& a, const Mat4& b) {
  float e = 0;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) e = std::max(e, std::abs(a[c][r] - b[c][r]) / std::max(1.0f, std::abs(b[c][r])));
  return e;
}

// Every cached value of `t` against the walked chain.
void ExpectFresh(const Transform& t, const std::string& where) {
  SCOPED_TRACE(where + ": " + t.gameObject().name());
  const Mat4 walked = WalkedMatrix(t);
  EXPECT_LT(MatrixError(t.localToWorldMatrix(), walked), 1e-4f);
  // The tolerance is ten times looser here because inverting a matrix enlarges its rounding
  // errors.
  EXPECT_LT(MatrixError(t.worldToLocalMatrix(), glm::inverse(walked)), 1e-3f);
  EXPECT_LT(glm::distance(t.position(), Vec3(walked[3])), 1e-4f * std::max(1.0f, glm::length(Vec3(walked[3]))));
  // A quaternion and its negation are the same rotation, so the sign of the dot product is
  // dropped.
  EXPECT_GT(std::abs(glm::dot(t.rotation(), WalkedRotation(t))), 1 - 1e-5f);
  EXPECT_LT(glm::distance(t.lossyScale(), WalkedScale(t)), 1e-4f * std::max(1.0f, glm::length(WalkedScale(t))));
  EXPECT_EQ(t.gameObject().activeInHierarchy(), WalkedActive(t));
}

void ExpectNear(Vec3 a, Vec3 b) { EXPECT_LT(glm::distance(a, b), 1e-4f) << a.x << " " << a.y << " " << a.z; }

struct TransformTest : ::testing::Test {
  Transform& Make(const std::string& name, Transform* parent = nullptr) {
    return scene.CreateObject(name, parent).transform();
  }

  TestEngine t;
  // Must stay below `t`, since members are initialised in declaration order and this one calls it.
  Scene& scene = t.NewScene();
};

TEST_F(TransformTest, MovingAGrandparentMovesItsCachedGrandchild) {
  Transform& root = Make("Root");
  Transform& mid = Make("Mid", &root);
  Transform& leaf = Make("Leaf", &mid);
  mid.SetLocalPosition({1, 0, 0});
  leaf.SetLocalPosition({0, 1, 0});
  ExpectNear(leaf.position(), {1, 1, 0});  // cached now

  root.SetLocalPosition({10, 0, 0});
  ExpectNear(leaf.position(), {11, 1, 0});
  root.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1)));
  // The quarter turn takes the leaf's offset from the root, (1, 1, 0), to (-1, 1, 0); added to the
  // root at x = 10 that gives (9, 1, 0).
  ExpectNear(leaf.position(), {9, 1, 0});
  root.SetLocalScale({2, 2, 2});
  // Doubling the turned offset gives (-2, 2, 0), hence (8, 2, 0).
  ExpectNear(leaf.position(), {8, 2, 0});
  ExpectNear(leaf.lossyScale(), {2, 2, 2});
  ExpectNear(leaf.InverseTransformPoint({8, 2, 0}), {0, 0, 0});
  for (Transform* each : {&root, &mid, &leaf}) ExpectFresh(*each, "after the grandparent moved");
}

TEST_F(TransformTest, ReparentingRefreshesTheMovedSubtree) {
  Transform& a = Make("A");
  Transform& b = Make("B");
  Transform& child = Make("Child", &a);
  Transform& grandchild = Make("Grandchild", &child);
  a.SetPosition({1, 0, 0});
  b.SetPosition({0, 5, 0});
  b.SetLocalRotation(glm::angleAxis(glm::radians(30.0f), Vec3(0, 1, 0)));
  b.SetLocalScale({2, 2, 2});  // uniform: a turned, stretched parent would skew what it keeps
  child.SetLocalPosition({0, 1, 0});
  grandchild.SetLocalPosition({0, 0, 1});
  // Works out as (1, 1, 1): A's x, the child's y and the grandchild's z. The read also fills the
  // grandchild's cache before its parent is re-linked.
  const Vec3 before = grandchild.position();

  child.SetParent(&b, /*worldPositionStays=*/true);
  ExpectNear(grandchild.position(), before);
  ExpectFresh(child, "kept in place");
  ExpectFresh(grandchild, "kept in place");
  b.SetPosition({0, 6, 0});  // the new parent now carries it
  ExpectNear(grandchild.position(), before + Vec3(0, 1, 0));
  a.SetPosition({-50, 0, 0});  // and the old one no longer does
  ExpectNear(grandchild.position(), before + Vec3(0, 1, 0));

  child.SetParent(&a, /*worldPositionStays=*/false);
  // Plain addition is enough because A is neither turned nor scaled.
  ExpectNear(child.position(), a.position() + child.localPosition());
  ExpectFresh(grandchild, "local values kept");
  child.SetParent(nullptr, false);
  ExpectNear(child.position(), child.localPosition());
  ExpectFresh(grandchild, "made a root");
}

TEST_F(TransformTest, WorldSettersLandExactlyAtEveryDepth) {
  // Ends with 200 transforms, the root at identity and each of the others turned one degree
  // further than its parent, so a mistake at one level shows at the leaf.
  std::vector<Transform*> chain{&Make("0")};
  for (int i = 1; i < 200; ++i) {
    chain.push_back(&Make(std::to_string(i), chain.back()));
    chain.back()->SetLocalPosition({0.1f, 0, 0});
    chain.back()->SetLocalRotation(glm::angleAxis(glm::radians(1.0f), Vec3(0, 0, 1)));
  }
  Transform& leaf = *chain.back();
  ExpectFresh(leaf, "deep chain");
  // Index 100 lies above both 150 and the leaf at 199, so a change halfway up has to reach
  // descendants at different depths.
  chain[100]->SetLocalPosition({0, 3, 0});
  ExpectFresh(leaf, "middle of the chain moved");
  ExpectFresh(*chain[150], "middle of the chain moved");

  leaf.SetPosition({4, 5, 6});
  ExpectNear(leaf.position(), {4, 5, 6});
  const Quat turn = glm::angleAxis(glm::radians(45.0f), glm::normalize(Vec3(1, 1, 0)));
  // Turning this ancestor moves the leaf away from the position just set, which is why only
  // agreement with the walked chain is checked afterwards.
  chain[50]->SetRotation(turn);
  EXPECT_GT(std::abs(glm::dot(chain[50]->rotation(), turn)), 1 - 1e-5f);
  leaf.Translate({1, 0, 0});
  ExpectFresh(leaf, "after translating");
}

TEST_F(TransformTest, ACopyMadeUnderAParentIsPlacedByIt) {
  Transform& original = Make("Original");
  Make("Child", &original).SetLocalPosition({0, 1, 0});
  original.SetLocalPosition({1, 2, 3});
  Transform& holder = Make("Holder");
  holder.SetPosition({10, 0, 0});
  holder.SetLocalScale({2, 2, 2});

  GameObject& copy = t.engine().Instantiate(original.gameObject(), &holder);
  // The original's local (1, 2, 3) is doubled by the holder and shifted by 10 in x. The child's
  // extra local 1 in y becomes 2, giving (12, 6, 6) below.
  ExpectNear(copy.transform().position(), {12, 4, 6});
  ExpectNear(copy.transform().GetChild(0)->position(), {12, 6, 6});
  // With a pose passed in, the position counts in world space: the copy lands at the origin
  // although its holder stands at x = 10.
  GameObject& placed = t.engine().Instantiate(original.gameObject(), {0, 0, 0}, Quat(1, 0, 0, 0), &holder);
  ExpectNear(placed.transform().position(), {0, 0, 0});
  ExpectFresh(*placed.transform().GetChild(0), "placed copy");
}

// Rescues its children when its object goes: they stay where they were.
class KeepChildren : public Behaviour {
 public:
  // Takes index 0 each time because detaching a child shortens the list; a counting index would
  // skip every other child.
  void OnDisable() override {
    while (transform().childCount() > 0) transform().GetChild(0)->SetParent(nullptr, true);
  }
};

TEST_F(TransformTest, AChildRescuedFromADestroyedParentKeepsItsPlace) {
  // The registry is shared by the whole process, so the check lets this test run repeatedly
  // without registering the type twice.
  if (!TypeRegistry::Instance().Find<KeepChildren>()) TypeRegistry::Instance().Register<KeepChildren>("KeepChildren");
  Transform& parent = Make("Parent");
  parent.gameObject().AddComponent<KeepChildren>();
  Transform& child = Make("Child", &parent);
  parent.SetPosition({3, 0, 0});
  parent.SetLocalScale({2, 2, 2});
  child.SetLocalPosition({1, 0, 0});
  t.Wake();
  // The child is at 3 + 2 * 1 = 5 in x, and its world scale of 2 comes entirely from the parent
  // about to go.
  const Vec3 before = child.position();
  t.engine().Destroy(parent.gameObject());
  t.Step();
  ASSERT_EQ(child.parent(), nullptr);
  ExpectNear(child.position(), before);
  ExpectNear(child.lossyScale(), {2, 2, 2});
  ExpectFresh(child, "rescued");
}

// Random writes, re-links, (de)activations and reads on a small forest; after
// each step every object's cached values must match the walked chain.
TEST_F(TransformTest, RandomEditsAlwaysAgreeWithTheWalkedChain) {
  // The fixed seed makes a failing step repeatable with the same build.
  std::mt19937 rng(7);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
  auto vec = [&](float lo, float hi) { return Vec3(uniform(lo, hi), uniform(lo, hi), uniform(lo, hi)); };
  // The small z offset gives a draw of exactly zero a length, so it can still be normalised.
  auto quat = [&] { return glm::angleAxis(uniform(-3, 3), glm::normalize(vec(-1, 1) + Vec3(0, 0, 1e-3f))); };

  std::vector<Transform*> all;
  all.reserve(24);
  // Every third object is a root, eight in all; the others hang under a randomly picked earlier
  // one, so the starting forest has no cycles.
  for (int i = 0; i < 24; ++i)
    all.push_back(&Make("T" + std::to_string(i), i > 0 && i % 3 ? all[pick(all.size())] : nullptr));
  // Cycles are refused; reads fill some caches between the writes.
  const std::vector<std::function<void(Transform&)>> edits = {
      [&](Transform& x) { x.SetLocalPosition(vec(-2, 2)); },
      [&](Transform& x) { x.SetLocalRotation(quat()); },
      [&](Transform& x) { x.SetLocalScale(vec(0.5f, 1.5f)); },
      [&](Transform& x) { x.SetPosition(vec(-5, 5)); },
      [&](Transform& x) { x.SetRotation(quat()); },
      [&](Transform& x) { x.SetParent(all[pick(all.size())], pick(2) == 0); },
      [&](Transform& x) { x.SetParent(nullptr, pick(2) == 0); },
      [&](Transform& x) { x.gameObject().SetActive(pick(3) != 0); },
      [&](Transform& x) { (void)x.position(); },
  };
  for (int step = 0; step < 2000; ++step) {
    edits[pick(edits.size())](*all[pick(all.size())]);
    // Checking all objects also reads all their world values, so the next edit starts from filled
    // caches and has to invalidate them.
    for (Transform* each : all) ExpectFresh(*each, "step " + std::to_string(step));
    // EXPECT failures do not end the test by themselves; stopping here keeps the first bad step
    // from being buried under later ones.
    if (HasFailure()) return;
  }
}

}  // namespace
