// Input: frame-stable pointer and key state, axes, and pointer dispatch to
// the collider under the pointer through the main camera.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/harness.h"
#include "platform/core/camera.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"

using namespace platform;
using testing_support::TestEngine;

namespace {

// Behaviours on the test objects append lines such as "Front down" to this shared log, and the
// tests compare it with the calls they expect. The fixture clears the log before a test, and Take
// empties it, so a check sees only what happened since the last one. Pointer and key events queued
// on the InputSystem take effect when the engine steps, so the tests queue, step and then look at
// the state or the log.
std::vector<std::string> g_calls;

class PointerLog : public Behaviour {
 public:
  void OnMouseDown() override { Record("down"); }
  void OnMouseDrag() override { Record("drag"); }
  void OnMouseUp() override { Record("up"); }

 private:
  void Record(const char* what) { g_calls.push_back(gameObject().name() + " " + what); }
};

class ThrowOnDown : public Behaviour {
 public:
  void OnMouseDown() override { throw std::runtime_error("press failed"); }
};

using Calls = std::vector<std::string>;

struct InputTest : ::testing::Test {
  void SetUp() override {
    g_calls.clear();
    auto& r = TypeRegistry::Instance();
    // SetUp runs again for every test while the registry is one shared instance, so a type is
    // registered only if an earlier test has not done so.
    if (!r.Find<PointerLog>()) r.Register<PointerLog>("PointerLog");
    if (!r.Find<ThrowOnDown>()) r.Register<ThrowOnDown>("ThrowOnDown");
  }

  // A camera at z = 10 looking down -z at the origin.
  Camera& MakeCamera(bool orthographic = false) {
    GameObject& go = scene.CreateObject("Camera");
    go.transform().SetPosition({0, 0, 10});
    auto& camera = go.AddComponent<Camera>();
    camera.orthographic = orthographic;
    return camera;
  }
  // The box keeps its default size, one unit across, so it reaches half a unit either side of the
  // given position.
  GameObject& Target(const std::string& name, Vec3 at, bool trigger = false) {
    GameObject& go = scene.CreateObject(name);
    go.transform().SetPosition(at);
    go.AddComponent<BoxCollider>().isTrigger = trigger;
    go.AddComponent<PointerLog>();
    return go;
  }
  // The projection takes no camera argument, so a camera must have been made before this call, and
  // Wake lets new objects start before the point is computed.
  Vec2 ScreenOf(Vec3 world) {
    t.Wake();
    return Vec2(TestEngine::ScreenPointOf(world));
  }
  Calls Take() { return std::exchange(g_calls, {}); }

  // Members are initialised in declaration order, and scene and input are taken from the engine,
  // so it has to stay first.
  TestEngine t;
  Scene& scene = t.NewScene();
  InputSystem& input = t.input();
};

TEST_F(InputTest, PointerEdgesHoldForExactlyOneFrame) {
  input.PointerDown({10, 20});
  EXPECT_FALSE(input.pointerHeld());  // queued until the next frame
  t.Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButton(1));
  EXPECT_TRUE(Input::anyKey());
  EXPECT_EQ(Input::mousePosition(), Vec2(10, 20));
  t.Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));

  // A move is not a change of button, so it shares a frame with the release, and the position ends
  // at the later event's (50, 60).
  input.PointerMove({30, 40});
  input.PointerUp({50, 60});
  t.Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vec2(50, 60));
  t.Step();
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::anyKey());
}

// A frame takes one change of a button; the rest of the queue waits, so a
// tap inside one frame still shows as a press and then a release.
TEST_F(InputTest, ATapWithinOneFrameIsSeenOverTwoFrames) {
  input.PointerDown({1, 1});
  input.PointerUp({2, 2});
  input.KeyDown(Key::Space);
  input.KeyUp(Key::Space);
  t.Step();
  EXPECT_TRUE(input.pointerPressedThisFrame());
  EXPECT_FALSE(input.pointerReleasedThisFrame());
  EXPECT_EQ(input.queuedEventCount(), 3u);  // the rest keeps its order
  // The first step stopped at the pointer release, holding back the key events behind it too. This
  // step takes that release and the key press, which are different buttons, and stops at the key
  // release, leaving one event for the third step.
  t.Step();
  EXPECT_TRUE(input.pointerReleasedThisFrame());
  EXPECT_TRUE(Input::GetKeyDown(Key::Space));
  EXPECT_FALSE(Input::GetKeyUp(Key::Space));
  t.Step();
  EXPECT_TRUE(Input::GetKeyUp(Key::Space));
  EXPECT_FALSE(Input::GetKey(Key::Space));
  EXPECT_EQ(input.queuedEventCount(), 0u);
}

TEST_F(InputTest, AxesComeFromLettersAndArrows) {
  struct Case {
    std::vector<Key> held;
    float horizontal, vertical;
  };
  // The last case shows that two keys for one direction count once: Up and W give 1, S takes 1
  // away, and the result is 0 rather than 1.
  const std::vector<Case> cases = {
      {{}, 0, 0},
      {{Key::D}, 1, 0},
      {{Key::Left}, -1, 0},
      {{Key::A, Key::Right}, 0, 0},  // opposite keys cancel
      {{Key::W}, 0, 1},
      {{Key::Down, Key::A}, -1, -1},
      {{Key::Up, Key::W, Key::S}, 0, 0},
  };
  for (const Case& c : cases) {
    for (Key k : c.held) input.KeyDown(k);
    t.Step();
    EXPECT_EQ(Input::GetAxis("Horizontal"), c.horizontal) << "case with " << c.held.size() << " keys";
    EXPECT_EQ(Input::GetAxis("Vertical"), c.vertical) << "case with " << c.held.size() << " keys";
    // Releasing the keys and stepping once more keeps one case's keys from leaking into the next.
    for (Key k : c.held) input.KeyUp(k);
    t.Step();
  }
  EXPECT_EQ(Input::GetAxis("Jump"), 0);
  EXPECT_EQ(Input::GetAxis("Jump"), 0);
  EXPECT_EQ(t.log().CountContaining("no axis named 'Jump'"), 1);  // warned once, not every frame
}

TEST_F(InputTest, PressGoesToTheNearestSolidColliderAndDragAndReleaseFollowIt) {
  MakeCamera();
  // The farther box is made first, so creation order cannot give the right answer by luck. From
  // the camera at z = 10, the near faces lie at 11.5 for Back, 9.5 for Front and 7.5 for Zone.
  Target("Back", {0, 0, -2});
  Target("Front", {0, 0, 0});
  Target("Zone", {0, 0, 2}, /*trigger=*/true);  // nearer still, but triggers are not picked
  Vec2 centre = ScreenOf({0, 0, 0});

  t.PressAt(centre);
  EXPECT_EQ(Take(), (Calls{"Front down"}));  // no drag on the press frame
  EXPECT_EQ(input.pressedObject()->name(), "Front");
  t.MoveTo({10, 10}, 2);  // off every collider
  EXPECT_EQ(Take(), (Calls{"Front drag", "Front drag"}));
  t.Release();
  EXPECT_EQ(Take(), (Calls{"Front up"}));  // wherever the pointer is
  EXPECT_EQ(input.pressedObject(), nullptr);
  t.Step(2);
  EXPECT_TRUE(Take().empty());

  // The target is chosen at the press alone, so sliding onto Front afterwards must not start a
  // drag.
  t.PressAt({10, 10});
  t.MoveTo(centre);
  t.Release();
  EXPECT_TRUE(Take().empty());  // pressed on nothing: no calls at all
}

TEST_F(InputTest, PickingWorksThroughBothProjections) {
  for (bool orthographic : {false, true}) {
    Scene& s = t.NewScene(orthographic ? "Ortho" : "Perspective");
    GameObject& cam = s.CreateObject("Camera");
    cam.transform().SetPosition({0, 0, 10});
    cam.AddComponent<Camera>().orthographic = orthographic;
    GameObject& go = s.CreateObject("Off");
    // The two offsets differ in size and sign, so a flipped or swapped screen axis would miss this
    // small sphere.
    go.transform().SetPosition({1.5f, -2, 0});
    go.AddComponent<SphereCollider>().radius = 0.3f;
    go.AddComponent<PointerLog>();
    t.Wake();
    t.TapAt(Vec2(TestEngine::ScreenPointOf({1.5f, -2, 0})) + Vec2(3, 2));  // a few pixels off centre
    EXPECT_EQ(Take(), (Calls{"Off down", "Off up"})) << (orthographic ? "orthographic" : "perspective");
  }
}

TEST_F(InputTest, OnlyEnabledBehavioursAreCalledAndFailuresAreContained) {
  MakeCamera();
  GameObject& handle = Target("Handle", {0, 0, 0});
  // The order matters: the disabled log from Target comes first, then the thrower, then an enabled
  // log. A single "Handle down" shows both that the disabled one stayed silent and that the
  // exception did not stop the one after it.
  handle.AddComponent<ThrowOnDown>();
  handle.AddComponent<PointerLog>();
  handle.GetComponent<PointerLog>()->SetEnabled(false);  // the first one
  t.PressAt(ScreenOf({0, 0, 0}));
  EXPECT_EQ(Take(), (Calls{"Handle down"}));
  EXPECT_EQ(t.log().CountContaining("press failed"), 1);
  t.Release();
}

TEST_F(InputTest, ADestroyedPressedObjectEndsTheDragQuietly) {
  MakeCamera();
  GameObject& handle = Target("Handle", {0, 0, 0});
  t.PressAt(ScreenOf({0, 0, 0}));
  t.engine().Destroy(handle);
  t.Step();  // still dragged in the frame of the destroy
  EXPECT_EQ(Take(), (Calls{"Handle down", "Handle drag"}));
  // The object is gone by this frame, so no drag is sent, and the release that follows has nobody
  // to call.
  t.Step();
  EXPECT_EQ(input.pressedObject(), nullptr);
  t.Release();
  EXPECT_TRUE(Take().empty());
}

}  // namespace
