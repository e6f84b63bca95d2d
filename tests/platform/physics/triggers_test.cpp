// Trigger callbacks through the engine's fixed steps: which pairs report,
// enter / stay / exit order, what deactivation and destruction do, and ray
// queries of the physics system.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/harness.h"
#include "platform/core/scene_loader.h"
#include "platform/physics/collider.h"

using namespace platform;
using testing_support::TestEngine;

namespace {

// Zones (trigger boxes) and handles (solid spheres) carry a behaviour that writes its trigger
// callbacks to this shared log as text. A test places or moves objects, steps the engine by whole
// fixed steps, and compares what Take returns with the expected lines, order included. Take also
// empties the log, so an unwanted callback shows up in the next check. Other tests put random
// motion against a plain pair loop, or query the physics system directly without stepping.
std::vector<std::string> g_events;

class TriggerLog : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override { Record("enter", other); }
  void OnTriggerStay(Collider& other) override { Record("stay", other); }
  void OnTriggerExit(Collider& other) override { Record("exit", other); }

 private:
  // The receiver's name comes first and the other object's second, so one contact between two
  // logging objects gives two mirrored lines.
  void Record(const char* what, Collider& other) {
    g_events.push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
  }
};

class ThrowOnEnter : public Behaviour {
 public:
  void OnTriggerEnter(Collider&) override { throw std::runtime_error("enter failed"); }
};

constexpr float kFixed = 0.02f;  // one fixed step per frame

struct TriggersTest : ::testing::Test {
  void SetUp() override {
    g_events.clear();
    auto& r = TypeRegistry::Instance();
    // The registry is shared by all the tests in the process, so types already registered are left
    // alone.
    if (!r.Find<TriggerLog>()) r.Register<TriggerLog>("TriggerLog");
    if (!r.Find<ThrowOnEnter>()) r.Register<ThrowOnEnter>("ThrowOnEnter");
  }

  // A box of the default size, one unit across, so it reaches 0.5 from its centre along each axis.
  GameObject& Zone(const std::string& name, Vec3 at) {
    GameObject& go = scene.CreateObject(name);
    go.transform().SetPosition(at);
    go.AddComponent<BoxCollider>().isTrigger = true;
    go.AddComponent<TriggerLog>();
    return go;
  }
  // The sphere is solid, so two handles that overlap report nothing to each other; only a trigger
  // makes a pair count.
  GameObject& Handle(const std::string& name, Vec3 at) {
    GameObject& go = scene.CreateObject(name);
    go.transform().SetPosition(at);
    go.AddComponent<SphereCollider>().radius = 0.25f;
    go.AddComponent<TriggerLog>();
    return go;
  }
  std::vector<std::string> Take() { return std::exchange(g_events, {}); }

  // The scene is created from the engine, so the engine must be declared, and therefore
  // initialised, before it.
  TestEngine t;
  Scene& scene = t.NewScene();
};

using Events = std::vector<std::string>;

TEST_F(TriggersTest, EnterOnceThenStayEveryFixedStepThenExitOnce) {
  Zone("Zone", {0, 0, 0});
  GameObject& hand = Handle("Hand", {5, 0, 0});
  t.Step(2, kFixed);
  EXPECT_TRUE(Take().empty());

  // The near side of the sphere is at 0.6 - 0.25 = 0.35, inside the box face at 0.5. At 0.8 below
  // it is at 0.55, just clear of the face.
  hand.transform().SetPosition({0.6f, 0, 0});  // sphere reaches into the box
  t.Step(1, kFixed);
  EXPECT_EQ(Take(), (Events{"Zone enter Hand", "Hand enter Zone"}));
  t.Step(2, kFixed);
  EXPECT_EQ(Take(), (Events{"Zone stay Hand", "Hand stay Zone", "Zone stay Hand", "Hand stay Zone"}));

  hand.transform().SetPosition({0.8f, 0, 0});
  t.Step(1, kFixed);
  EXPECT_EQ(Take(), (Events{"Zone exit Hand", "Hand exit Zone"}));
  t.Step(1, kFixed);
  EXPECT_TRUE(Take().empty());
}

TEST_F(TriggersTest, CallbacksFollowTheFixedStepNotTheFrame) {
  Zone("Zone", {0, 0, 0});
  Handle("Hand", {0, 0, 0});
  t.StepSeconds(1.0f);  // 60 frames of 1/60 s hold 50 fixed steps
  int zoneCalls = 0;
  // Counting only the lines that begin with the zone's name takes one of the two mirrored lines
  // per fixed step: one enter and 49 stays make 50.
  for (auto& e : g_events) zoneCalls += e.rfind("Zone ", 0) == 0;
  EXPECT_EQ(zoneCalls, 50);
}

TEST_F(TriggersTest, OnlyPairsWithATriggerOnDifferentObjectsReport) {
  // Three colliders give three pairs. SolidA's sphere and box share an object, and the two spheres
  // are both solid, which leaves the box against SolidB's sphere as the one contact.
  GameObject& solid = Handle("SolidA", {0, 0, 0});
  Handle("SolidB", {0.1f, 0, 0});
  solid.AddComponent<BoxCollider>().isTrigger = true;  // a trigger on the same object as SolidA's sphere
  t.Step(1, kFixed);
  // Only SolidA's box meets SolidB; the scene wakes SolidA first.
  EXPECT_EQ(Take(), (Events{"SolidA enter SolidB", "SolidB enter SolidA"}));
  EXPECT_EQ(t.engine().GetSystem<PhysicsSystem>()->contactCount(), 1u);
}

TEST_F(TriggersTest, LeavingOneZoneForAnotherExitsBeforeEntering) {
  Zone("ZoneA", {0, 0, 0});
  Zone("ZoneB", {3, 0, 0});
  GameObject& hand = Handle("Hand", {0, 0, 0});
  t.Step(1, kFixed);
  Take();
  // The jump happens between two steps, so the exit from ZoneA and the enter into ZoneB fall in
  // the same fixed step and their order can be compared.
  hand.transform().SetPosition({3, 0, 0});
  t.Step(1, kFixed);
  EXPECT_EQ(Take(), (Events{"ZoneA exit Hand", "Hand exit ZoneA", "ZoneB enter Hand", "Hand enter ZoneB"}));
}

// A collider that stops taking part sends no exit, as in the usual engines;
// the overlap is forgotten, so coming back inside is a fresh enter.
TEST_F(TriggersTest, DeactivationAndDestructionSendNoExit) {
  Zone("Zone", {0, 0, 0});
  GameObject& hand = Handle("Hand", {0, 0, 0});
  GameObject& foot = Handle("Foot", {0.2f, 0, 0});
  t.Step(1, kFixed);
  Take();

  // Two ways of dropping out are tried at once: the whole object is deactivated for Hand, and just
  // the collider is disabled for Foot.
  hand.SetActive(false);
  foot.GetComponent<SphereCollider>()->SetEnabled(false);
  t.Step(1, kFixed);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(t.engine().GetSystem<PhysicsSystem>()->contactCount(), 0u);

  // Foot's collider stays disabled, so only Hand enters again.
  hand.SetActive(true);
  t.Step(1, kFixed);
  EXPECT_EQ(Take(), (Events{"Zone enter Hand", "Hand enter Zone"}));

  t.engine().Destroy(hand);  // at the end of the next frame, after its fixed step
  t.Step(1, kFixed);
  EXPECT_EQ(Take(), (Events{"Zone stay Hand", "Hand stay Zone"}));
  t.Step(1, kFixed);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(t.engine().GetSystem<PhysicsSystem>()->colliderCount(), 1u);  // the zone alone takes part
}

TEST_F(TriggersTest, DisabledBehavioursAreSkippedAndExceptionsContained) {
  GameObject& zone = Zone("Zone", {0, 0, 0});
  zone.AddComponent<ThrowOnEnter>();
  GameObject& hand = Handle("Hand", {0, 0, 0});
  hand.GetComponent<TriggerLog>()->SetEnabled(false);
  // Zone now holds a log, the thrower and a second log, in that order. The two equal lines
  // expected below come from the two logs, and Hand's own line is absent because its log is
  // disabled.
  zone.AddComponent<TriggerLog>();  // after the thrower, still called
  t.Step(1, kFixed);
  EXPECT_EQ(Take(), (Events{"Zone enter Hand", "Zone enter Hand"}));
  EXPECT_EQ(t.log().CountContaining("enter failed"), 1);
}

// Boxes, spheres and capsules drifting through one another, one collider an
// object: each step's callbacks are those the full pair loop gives, in its
// order (exits of the last step's pairs, then enters and stays).
TEST_F(TriggersTest, CallbacksMatchTheFullPairLoopAsCollidersMove) {
  std::mt19937 rng(11);
  auto jitter = [&](float r) { return std::uniform_real_distribution<float>(-r, r)(rng); };
  // This order fixes which collider comes first in a pair and the order of the pairs, so the
  // expected lines depend on it.
  std::vector<Collider*> colliders;  // in the order they are enabled
  std::vector<Vec3> velocity;
  for (int i = 0; i < 48; ++i) {
    GameObject& go = scene.CreateObject("C" + std::to_string(i));
    go.transform().SetPosition({float(i % 8) * 1.5f + jitter(0.5f), float(i / 8) * 1.5f + jitter(0.5f), jitter(0.3f)});
    // The fixed z of 1 keeps the axis from having zero length, which could not be normalised.
    go.transform().SetRotation(glm::angleAxis(jitter(3), glm::normalize(Vec3(jitter(1), jitter(1), 1))));
    Collider* c = nullptr;
    switch (i % 3) {
      case 0:
        c = &go.AddComponent<BoxCollider>();
        break;
      case 1:
        c = &go.AddComponent<SphereCollider>();
        break;
      default:
        c = &go.AddComponent<CapsuleCollider>();
        break;
    }
    // One collider in four is solid. The shape repeats every three and this every four, so each
    // shape occurs both as a trigger and as a solid.
    c->isTrigger = i % 4 != 1;
    go.AddComponent<TriggerLog>();
    colliders.push_back(c);
    velocity.emplace_back(jitter(0.15f), jitter(0.15f), 0);
  }

  using Pair = std::pair<Collider*, Collider*>;
  // Holds the pairs found by the plain loop on the last step, not the engine's answer, so a
  // mistake by the engine cannot carry over into later expectations. It starts empty, which makes
  // the first step's contacts enters.
  std::vector<Pair> previous;
  auto name = [](Collider* c) { return c->gameObject().name(); };
  int reported = 0;
  for (int step = 0; step < 120; ++step) {
    // Colliders move before the pairs are computed, so the loop below and the engine's step judge
    // the same positions.
    for (size_t i = 0; i < colliders.size(); ++i) colliders[i]->transform().Translate(velocity[i]);
    std::vector<Pair> current;
    for (size_t i = 0; i < colliders.size(); ++i)
      for (size_t j = i + 1; j < colliders.size(); ++j)
        if ((colliders[i]->isTrigger || colliders[j]->isTrigger) && Overlaps(*colliders[i], *colliders[j]))
          current.emplace_back(colliders[i], colliders[j]);
    Events expected;
    // Both sides of a pair are told one after the other, the earlier enabled collider first.
    auto report = [&](const Pair& p, const char* what) {
      expected.push_back(name(p.first) + " " + what + " " + name(p.second));
      expected.push_back(name(p.second) + " " + what + " " + name(p.first));
    };
    for (const Pair& p : previous)
      if (std::find(current.begin(), current.end(), p) == current.end()) report(p, "exit");
    // Enters and stays are mixed in pair order, not grouped by kind. A pair always has its earlier
    // collider first, so plain equality finds it again in the last step's list.
    for (const Pair& p : current)
      report(p, std::find(previous.begin(), previous.end(), p) == previous.end() ? "enter" : "stay");

    t.Step(1, kFixed);
    ASSERT_EQ(Take(), expected) << "step " << step;
    reported += int(expected.size());
    previous = std::move(current);
  }
  EXPECT_GT(reported, 500);  // the layout did make and break pairs
}

TEST_F(TriggersTest, RaycastFindsTheNearestTakingPartCollider) {
  Handle("Far", {0, 0, -3});
  GameObject& near = Handle("Near", {0, 0, 0});
  GameObject& zone = Zone("Zone", {0, 0, 2});
  // No frame is stepped in this test, so waking the scene is what brings the new colliders in
  // before the queries.
  t.Wake();
  auto& physics = PhysicsSystem::Of(t.engine());
  Ray ray{{0, 0, 10}, {0, 0, -1}};

  auto hit = physics.Raycast(ray);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->gameObject(), &zone);
  // The zone's near face is at z = 2.5, which is 7.5 from the ray's start at z = 10.
  EXPECT_NEAR(hit->distance, 7.5f, 1e-4f);
  EXPECT_NEAR(hit->point.z, 2.5f, 1e-4f);

  // With triggers left out, the ray passes through the zone and meets Near's surface at z = 0.25,
  // a distance of 9.75. That is why the limit of 9 below finds nothing.
  hit = physics.Raycast(ray, 1e6f, /*hitTriggers=*/false);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->gameObject(), &near);
  EXPECT_FALSE(physics.Raycast(ray, 9.0f, false));  // beyond the limit

  // Deactivation counts for the very next query, with no step in between.
  near.SetActive(false);
  EXPECT_EQ(physics.Raycast(ray, 1e6f, false)->collider->gameObject().name(), "Far");
}

TEST_F(TriggersTest, CollidersLoadFromSceneFiles) {
  testing_support::TempDir dir;
  std::ofstream(dir / "s.json") << R"({"objects": [
    {"name": "Zone", "position": [1, 0, 0], "components": [
      {"type": "BoxCollider", "isTrigger": true, "center": [0, 1, 0], "size": [2, 2, 2]}]},
    {"name": "Limb", "components": [
      {"type": "CapsuleCollider", "radius": 0.25, "height": 3, "direction": 2},
      {"type": "SphereCollider", "radius": 0.75}]},
    {"name": "Odd", "components": [{"type": "CapsuleCollider", "direction": 5, "height": 3}]}]})";
  Scene& loaded = t.NewScene("Loaded");
  ASSERT_EQ(SceneLoader(loaded).LoadFile(dir / "s.json"), "");
  auto* box = loaded.Find("Zone")->GetComponent<BoxCollider>();
  EXPECT_TRUE(box->isTrigger);
  // The centre in the file is local to the object: position (1, 0, 0) plus (0, 1, 0) gives (1, 1,
  // 0).
  EXPECT_EQ(box->bounds().center, Vec3(1, 1, 0));
  auto* capsule = loaded.Find("Limb")->GetComponent<CapsuleCollider>();
  // Direction 2 lays the capsule along z, so half the height of 3 appears there and the radius on
  // the other two axes.
  EXPECT_EQ(capsule->bounds().extents, Vec3(0.25f, 0.25f, 1.5f));
  EXPECT_EQ(loaded.Find("Limb")->GetComponent<SphereCollider>()->radius, 0.75f);
  t.Wake();
  EXPECT_EQ(t.log().CountContaining("capsule on 'Odd' has direction 5"), 1);
  // A direction out of range falls back to the y axis: half of the height of 3 is along y, and the
  // default radius of 0.5 is across it.
  EXPECT_EQ(loaded.Find("Odd")->GetComponent<CapsuleCollider>()->bounds().extents, Vec3(0.5f, 1.5f, 0.5f));
}

}  // namespace
