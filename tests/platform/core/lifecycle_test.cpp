// Lifecycle order, activation, exceptions in callbacks, weak handles,
// deferred destruction and Instantiate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/harness.h"
#include "platform/core/engine.h"

using platform::Behaviour;
using platform::GameObject;
using platform::Ref;
using testing_support::TestEngine;

namespace {

// Records engine callbacks as text and compares the list with the expected order. Recorder adds
// "tag.Callback" to this shared list on each call, and tests clear it after their preparation so
// that only the step under test remains. The fixture's TestEngine supplies the scenes, the frames
// and the captured log. The later tests check object references, copies made by Instantiate and
// positions under a new parent.
std::vector<std::string> g_calls;

class Recorder : public Behaviour {
 public:
  std::string tag = "r";
  int counter = 0;
  Ref<GameObject> link;
  void Awake() override { g_calls.push_back(tag + ".Awake"); }
  void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
  void Start() override { g_calls.push_back(tag + ".Start"); }
  void FixedUpdate() override { g_calls.push_back(tag + ".FixedUpdate"); }
  void Update() override { g_calls.push_back(tag + ".Update"); }
  void LateUpdate() override { g_calls.push_back(tag + ".LateUpdate"); }
  void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(tag + ".OnDestroy"); }
  static void Reflect(platform::TypeBuilder<Recorder>& t) {
    t.Base<Behaviour>();
    t.Field("tag", &Recorder::tag);
    t.Field("counter", &Recorder::counter);
    t.Field("link", &Recorder::link);
  }
};

// Fails on each Update, so a test can see whether other objects still get their turn.
class Thrower : public Behaviour {
 public:
  void Update() override { throw std::runtime_error("boom"); }
};

struct LifecycleTest : ::testing::Test {
  void SetUp() override {
    g_calls.clear();
    // The registry is shared by all tests in the process while SetUp runs before each of them, so
    // the type is registered just once.
    if (!platform::TypeRegistry::Instance().Find<Recorder>())
      platform::TypeRegistry::Instance().Register<Recorder>("Recorder");
  }
  TestEngine t;
};

TEST_F(LifecycleTest, FirstFrameRunsCallbacksInEngineOrder) {
  auto& scene = t.NewScene();
  auto& a = scene.CreateObject("A").AddComponent<Recorder>();
  // The tag is set after AddComponent and still shows up in "a.Awake", so Awake must wait for Wake
  // here.
  a.tag = "a";
  t.Wake();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  g_calls.clear();
  t.Step(1, 0.02f);  // exactly one fixed step
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstActivated) {
  auto& scene = t.NewScene();
  GameObject& go = scene.CreateObject("A");
  // Must come before AddComponent, so that the component joins an object that is already inactive
  // and its Awake is held back.
  go.SetActive(false);
  go.AddComponent<Recorder>().tag = "a";
  t.Step();
  EXPECT_TRUE(g_calls.empty());
  go.SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  g_calls.clear();
  // Awake belongs to the first activation only, so switching off and on again gives just OnDisable
  // and OnEnable.
  go.SetActive(false);
  go.SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));
}

TEST_F(LifecycleTest, ExceptionInCallbackIsLoggedAndFrameGoesOn) {
  auto& scene = t.NewScene();
  scene.CreateObject("Bad").AddComponent<Thrower>();
  scene.CreateObject("Good").AddComponent<Recorder>().tag = "g";
  t.Step();
  // "Bad" was created first, so its exception must not keep "Good" from its Update in the same
  // frame.
  EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "g.Update"), g_calls.end());
  EXPECT_EQ(t.log().Count(platform::LogLevel::Error), 1);
  EXPECT_TRUE(t.log().Contains("Update on 'Bad'"));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndRefsTestAbsentAfterwards) {
  auto& scene = t.NewScene();
  GameObject& parent = scene.CreateObject("P");
  GameObject& child = scene.CreateObject("C", &parent.transform());
  Recorder& r = child.AddComponent<Recorder>();
  r.tag = "c";
  Ref<GameObject> parentRef(&parent);
  // Points to a component on the child, although only the parent is destroyed, to show that the
  // whole subtree goes.
  Ref<Recorder> childRef(&r);
  t.Step();
  g_calls.clear();
  t.engine().Destroy(parent);
  EXPECT_TRUE(parentRef);  // still there until the end of the frame
  t.Step();
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  // The frame still ran for the doomed object; destruction came at its end.
  EXPECT_EQ(g_calls,
            (std::vector<std::string>{"c.FixedUpdate", "c.Update", "c.LateUpdate", "c.OnDisable", "c.OnDestroy"}));
}

TEST_F(LifecycleTest, InstantiateCopiesFieldsAndRemapsInnerReferences) {
  auto& scene = t.NewScene();
  GameObject& outside = scene.CreateObject("Outside");
  GameObject& tmpl = scene.CreateObject("Template");
  GameObject& inner = scene.CreateObject("Inner", &tmpl.transform());
  tmpl.transform().SetLocalPosition({1, 2, 3});
  auto& rec = tmpl.AddComponent<Recorder>();
  rec.tag = "copy";
  rec.counter = 7;
  // One reference points inside the template and the other, on the inner object, points outside
  // it. Instantiate has to redirect the first to the copy's own child and leave the second as it
  // is.
  rec.link = &inner;
  auto& rec2 = inner.AddComponent<Recorder>();
  rec2.link = &outside;
  t.Step();
  g_calls.clear();

  GameObject& copy = t.engine().Instantiate(tmpl);
  auto* c = copy.GetComponent<Recorder>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->counter, 7);
  EXPECT_EQ(c->tag, "copy");
  EXPECT_EQ(c->link.Get(), &copy.transform().GetChild(0)->gameObject());  // inside: the copy's child
  EXPECT_EQ(copy.transform().GetChild(0)->gameObject().GetComponent<Recorder>()->link.Get(), &outside);
  EXPECT_EQ(copy.transform().localPosition(), platform::Vec3(1, 2, 3));
  // No frame has run since the list was cleared, so Awake came from Instantiate itself. It already
  // saw the copied tag; with fields copied later the entry would read "r.Awake".
  EXPECT_EQ(g_calls.front(), "copy.Awake");
}

TEST_F(LifecycleTest, SetParentKeepsWorldPosition) {
  auto& scene = t.NewScene();
  GameObject& a = scene.CreateObject("A");
  GameObject& b = scene.CreateObject("B");
  a.transform().SetPosition({5, 0, 0});
  a.transform().SetLocalScale({2, 2, 2});
  b.transform().SetPosition({1, 1, 0});
  b.transform().SetParent(&a.transform());
  EXPECT_NEAR(glm::distance(b.transform().position(), platform::Vec3(1, 1, 0)), 0, 1e-5);
  // The parent stands at x = 5 with scale 2, so world x = 1 becomes (1 - 5) / 2 = -2.
  EXPECT_NEAR(b.transform().localPosition().x, -2, 1e-5);
  b.transform().SetParent(nullptr);
  EXPECT_NEAR(glm::distance(b.transform().position(), platform::Vec3(1, 1, 0)), 0, 1e-5);
  // An object that loses its parent joins the scene's roots at the end.
  EXPECT_EQ(scene.roots().back(), &b.transform());
}

}  // namespace
