// The injection container: matching rules of the markers, the order of the
// start hooks, late behaviours, singletons, and a scene without a container.
#include <gtest/gtest.h>

#include "common/harness.h"
#include "framework/di/camera_handler.h"
#include "framework/di/mono_di.h"

using namespace framework::di;
using platform::Ref;
using testing_support::TestEngine;

namespace {

// Tests how MonoDI fills marked fields and runs the start hooks of behaviours in a scene. A test
// builds objects by hand, with the container on a "System" object, and then wakes or steps the
// engine so that injection and hooks run. Probe shows the result of injection in its fields, while
// Hooked and Spawner append to this shared list, whose order the tests compare. The list outlives
// a test, so SetUp clears it.
std::vector<std::string> g_hooks;

struct ServiceA : platform::Behaviour {};
// Derives from ServiceA so that the tests can tell a match on the exact class from a match on a
// base class.
struct ServiceB : ServiceA {};
struct ServiceC : platform::Behaviour {};
struct ServiceD : platform::Behaviour {};
struct Single : SingleMono {
  static void Reflect(platform::TypeBuilder<Single>& t) { t.Base<SingleMono>(); }
};

// Has one field for each matching rule. The markers are given in Reflect as attributes of the
// field, so a field not listed there would not be known to the container through it.
struct Probe : InjectedMono {
  Ref<ServiceA> inExact;
  Ref<platform::Behaviour> inBase;
  Ref<ServiceB> inDerived;
  Ref<ServiceA> getLocal;
  Ref<ServiceA> getChild;
  // Carries both markers. The tests put a ServiceC only on the probe's own object, where Get would
  // find it and In does not.
  Ref<ServiceC> inThenGet;
  Ref<ServiceD> getMissing;
  Ref<Single> single;
  static void Reflect(platform::TypeBuilder<Probe>& t) {
    t.Base<InjectedMono>();
    t.Field("inExact", &Probe::inExact, In{});
    t.Field("inBase", &Probe::inBase, In{});
    t.Field("inDerived", &Probe::inDerived, In{});
    t.Field("getLocal", &Probe::getLocal, Get{});
    t.Field("getChild", &Probe::getChild, GetChild{});
    t.Field("inThenGet", &Probe::inThenGet, In{}, Get{});
    t.Field("getMissing", &Probe::getMissing, Get{});
    t.Field("single", &Probe::single, In{});
  }
};

// Writes its tag and the hook's name into g_hooks at each call, so one list shows the order across
// several objects.
struct Hooked : InjectedMono {
  std::string tag;
  void OnSyncStart() override { g_hooks.push_back(tag + ".OnSyncStart"); }
  void OnSyncAfterStart() override { g_hooks.push_back(tag + ".OnSyncAfterStart"); }
  // The part before co_await runs when the routine is started, the part after it one frame later.
  // The two entries let a test see in which step each part ran.
  platform::Routine OnSyncLastCallRoutine() override {
    g_hooks.push_back(tag + ".routine");
    co_await platform::NextFrame{};
    g_hooks.push_back(tag + ".routine2");
  }
  static void Reflect(platform::TypeBuilder<Hooked>& t) { t.Base<InjectedMono>(); }
};

// Activates another object from inside its own OnSyncStart, which makes a new behaviour arrive
// while the container is still going through its first pass.
struct Spawner : InjectedMono {
  platform::GameObject* toActivate = nullptr;
  void OnSyncStart() override {
    g_hooks.push_back("spawner.OnSyncStart");
    if (toActivate) toActivate->SetActive(true);
  }
  static void Reflect(platform::TypeBuilder<Spawner>& t) { t.Base<InjectedMono>(); }
};

struct ContainerTest : ::testing::Test {
  void SetUp() override {
    g_hooks.clear();
    auto& r = platform::TypeRegistry::Instance();
    // The registry is one instance for the whole process, so the types are registered by the first
    // test only. Finding Probe stands for all four, since they are registered together.
    if (!r.Find<Probe>()) {
      r.Register<Single>("TestSingle");
      r.Register<Probe>("TestProbe");
      r.Register<Hooked>("TestHooked");
      r.Register<Spawner>("TestSpawner");
    }
  }
  platform::GameObject& System(platform::Scene& scene) {
    platform::GameObject& system = scene.CreateObject("System");
    system.AddComponent<MonoDI>();
    return system;
  }
  Hooked& AddHooked(platform::Scene& scene, const std::string& tag) {
    auto& h = scene.CreateObject(tag).AddComponent<Hooked>();
    // Set after the component is added, so the tag is right only if no hook has run yet. The tests
    // call this before their first Step.
    h.tag = tag;
    return h;
  }
  TestEngine t;
};

TEST_F(ContainerTest, MarkersMatchByTheirRules) {
  auto& scene = t.NewScene();
  platform::GameObject& system = System(scene);
  auto& serviceA = system.AddComponent<ServiceA>();
  system.AddComponent<ServiceB>();
  scene.CreateObject("Other").AddComponent<ServiceA>();  // not on the system object: not in the list
  scene.CreateObject("Singleton").AddComponent<Single>();

  platform::GameObject& host = scene.CreateObject("Host");
  auto& probe = host.AddComponent<Probe>();
  auto& localA = host.AddComponent<ServiceA>();
  host.AddComponent<ServiceC>();
  platform::GameObject& child = scene.CreateObject("Child", &host.transform());
  // Inactive and holding a ServiceB, the child is a second candidate for getChild, which must
  // still take localA from the host itself.
  child.SetActive(false);
  auto& childB = child.AddComponent<ServiceB>();
  (void)childB;
  auto& stray = scene.CreateObject("Stray").AddComponent<ServiceD>();
  // A value set beforehand from another object. The host has no ServiceD, so Get must reset the
  // field to null and not leave this one in place.
  probe.getMissing = &stray;
  t.Wake();

  struct Row {
    const char* field;
    platform::Object* expected;
  } rows[] = {
      {"In: first object of exactly the declared class", &serviceA},
      {"In: a base-class field stays unset", nullptr},
      {"In: the derived class finds its own object", system.GetComponent<ServiceB>()},
      {"Get: first component that is or derives from the type", &localA},
      {"GetChild: own object before descendants", &localA},
      {"In+Get: In alone decides, Get is not tried", nullptr},
      {"Get: no match clears a previous value", nullptr},
      {"In: scene singletons are in the list", scene.Find("Singleton")->GetComponent<Single>()},
  };
  // Paired with rows by index, so a new row needs its value at the same position here.
  platform::Object* actual[] = {probe.inExact.Get(),    probe.inBase.Get(),   probe.inDerived.Get(),
                                probe.getLocal.Get(),   probe.getChild.Get(), probe.inThenGet.Get(),
                                probe.getMissing.Get(), probe.single.Get()};
  for (size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(actual[i], rows[i].expected) << rows[i].field;
  EXPECT_TRUE(probe.inExact);
}

TEST_F(ContainerTest, GetChildSearchesInactiveDescendants) {
  auto& scene = t.NewScene();
  System(scene);
  platform::GameObject& host = scene.CreateObject("Host");
  auto& probe = host.AddComponent<Probe>();
  platform::GameObject& child = scene.CreateObject("Child", &host.transform());
  child.SetActive(false);
  // The host has no ServiceA of its own, so the search goes down to the child. A ServiceB is
  // accepted there because it derives from ServiceA, and the inactive state of the child does not
  // hide it.
  auto& inChild = child.AddComponent<ServiceB>();
  t.Wake();
  EXPECT_EQ(probe.getChild.Get(), &inChild);
}

TEST_F(ContainerTest, HooksRunInTwoPassesWithRoutinesInterleaved) {
  auto& scene = t.NewScene();
  System(scene);
  AddHooked(scene, "A");
  AddHooked(scene, "B");
  t.Step();
  // The first pass calls OnSyncStart on A and B. The second pass takes them one at a time, calling
  // OnSyncAfterStart and at once starting the routine, so A's routine begins before B's second
  // hook.
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"A.OnSyncStart", "B.OnSyncStart", "A.OnSyncAfterStart", "A.routine",
                                               "B.OnSyncAfterStart", "B.routine"}));
  t.Step();
  // The six entries of the first step plus one ".routine2" each for A and B, whose routines resume
  // after their one-frame wait.
  EXPECT_EQ(g_hooks.size(), 8u);
}

TEST_F(ContainerTest, BehaviourActivatedLaterGetsItsHooksInsideItsCreation) {
  auto& scene = t.NewScene();
  System(scene);
  platform::GameObject& late = scene.CreateObject("Late");
  late.SetActive(false);
  late.AddComponent<Hooked>().tag = "late";
  t.Step(3);
  EXPECT_TRUE(g_hooks.empty());
  // No Step follows before the check: all three hooks must have run by the time SetActive returns.
  late.SetActive(true);
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"late.OnSyncStart", "late.OnSyncAfterStart", "late.routine"}));
}

TEST_F(ContainerTest, RegistrantArrivingDuringTheStartPassesIsStartedAtOnce) {
  auto& scene = t.NewScene();
  System(scene);
  auto& spawner = scene.CreateObject("Spawner").AddComponent<Spawner>();
  platform::GameObject& late = scene.CreateObject("Late");
  late.SetActive(false);
  late.AddComponent<Hooked>().tag = "late";
  spawner.toActivate = &late;
  AddHooked(scene, "B");
  t.Step();
  // The late object gets its whole sequence nested inside the spawner's OnSyncStart, before the
  // first pass reaches B. The spawner has no further entries because it overrides only that one
  // hook.
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"spawner.OnSyncStart", "late.OnSyncStart", "late.OnSyncAfterStart",
                                               "late.routine", "B.OnSyncStart", "B.OnSyncAfterStart", "B.routine"}));
}

TEST_F(ContainerTest, SingleMonoOnTheSystemObjectIsAnErrorOnce) {
  auto& scene = t.NewScene();
  System(scene).AddComponent<Single>();
  scene.CreateObject("Host").AddComponent<Probe>();
  t.Wake();
  // Exactly one message, even though a Probe with a field of type Single is in the scene as well.
  EXPECT_EQ(t.log().CountContaining("must not be placed on the system object"), 1);
}

TEST_F(ContainerTest, EachSceneGetsANewBusAndContainer) {
  auto& first = t.NewScene();
  System(first);
  auto& a = first.CreateObject("A").AddComponent<Probe>();
  t.Step();
  // Kept as an id and not as a pointer, because the bus is gone once the second scene replaces the
  // first and the id can still be resolved and compared.
  platform::ObjectId firstBus;
  for (auto& o : MonoDI::Instance()->toInject())
    if (auto* b = dynamic_cast<framework::signals::SignalBus*>(o.Get())) firstBus = b->Id();
  // Shows that the loop found a bus; the id would otherwise still have its default value.
  ASSERT_NE(firstBus.index, 0u);
  (void)a;
  auto& second = t.NewScene();
  System(second);
  second.CreateObject("B").AddComponent<Probe>();
  t.Step();
  for (auto& o : MonoDI::Instance()->toInject()) {
    if (auto* b = dynamic_cast<framework::signals::SignalBus*>(o.Get())) {
      EXPECT_FALSE(b->Id() == firstBus);
    }
  }
  // The bus of the first scene must have been destroyed with it, so its id no longer leads to an
  // object.
  EXPECT_FALSE(platform::Object::Resolve(firstBus));
}

TEST_F(ContainerTest, WithoutAContainerBehavioursAreNotInjectedAndOneErrorSaysSo) {
  auto& scene = t.NewScene();
  auto& h = AddHooked(scene, "alone");
  t.Step(2);
  EXPECT_TRUE(g_hooks.empty());
  // Two steps were run, but the missing container is reported only once.
  EXPECT_EQ(t.log().CountContaining("no MonoDI"), 1);
  EXPECT_EQ(MonoDI::Instance(), nullptr);
  (void)h;
}

TEST_F(ContainerTest, CanvasReceivesTheSceneCameraOrKeepsItsOwn) {
  auto& scene = t.NewScene();
  System(scene);
  platform::GameObject& camera = scene.CreateObject("Camera");
  camera.AddComponent<CameraHandler>();
  auto& canvasObject = scene.CreateObject("Canvas");
  canvasObject.AddComponent<InjectCameraInCanvas>();
  t.Step();
  // The test adds neither a Canvas nor a Camera itself; they have to come with
  // InjectCameraInCanvas and CameraHandler.
  EXPECT_EQ(canvasObject.GetComponent<platform::Canvas>()->worldCamera.Get(), camera.GetComponent<platform::Camera>());

  auto& bare = t.NewScene();
  System(bare);
  auto& lonely = bare.CreateObject("Canvas");
  lonely.AddComponent<InjectCameraInCanvas>();
  t.Step();
  // With no CameraHandler in the scene the canvas keeps what it had, which is no camera.
  EXPECT_FALSE(lonely.GetComponent<platform::Canvas>()->worldCamera);
  EXPECT_EQ(t.log().CountContaining("no CameraHandler"), 1);
}

}  // namespace
