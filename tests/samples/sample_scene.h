// Plays a sample's own scene list the way posegame does: the boot scene,
// then the sample scene it hands over to, with scripted keys and pointer.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/harness.h"
#include "framework/di/mono_di.h"
#include "platform/core/scene_list.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"

namespace samples_test {

class SampleScene {
 public:
  /// Boots `assets/scenes/samples/<name>.scenes.json` until its sample
  /// scene (build index 1) is running.
  explicit SampleScene(const std::string& name) {
    std::string error;
    platform::SceneList list =
        platform::SceneList::Load(testing_support::AssetPath("scenes/samples/" + name + ".scenes.json"), error);
    EXPECT_EQ(error, "");
    e().SetSceneList(list);
    EXPECT_EQ(list.Validate(), "");
    EXPECT_EQ(e().LoadSceneNow(0), "");
    for (int i = 0; i < 10 && !(scene().buildIndex() == 1 && scene().isLive()); ++i) t.Step();
    EXPECT_EQ(scene().buildIndex(), 1) << "the boot scene did not hand over to the sample";
    t.Step();  // the sample's first frame: starts and start hooks have run
  }

  platform::Engine& e() { return t.engine(); }
  platform::Scene& scene() { return *e().activeScene(); }
  platform::InputSystem& input() { return platform::InputSystem::Of(e()); }
  platform::GameObject& Object(const std::string& path) {
    platform::GameObject* object = scene().Find(path);
    EXPECT_NE(object, nullptr) << path;
    return *object;
  }
  platform::Vec3 PositionOf(const std::string& path) { return Object(path).transform().position(); }
  /// The scene's signal bus: the last entry of its container's list.
  framework::signals::SignalBus& Bus() {
    auto* bus = dynamic_cast<framework::signals::SignalBus*>(framework::di::MonoDI::Instance()->toInject().back().Get());
    EXPECT_NE(bus, nullptr);
    return *bus;
  }

  /// Holds `keys` for `frames` frames, then lets them go.
  void Hold(const std::vector<platform::Key>& keys, int frames) {
    for (platform::Key k : keys) input().KeyDown(k);
    t.Step(frames);
    for (platform::Key k : keys) input().KeyUp(k);
    t.Step();
  }
  /// A press and a release at the centre of the UI element at `path`.
  void Click(const std::string& path) {
    auto* rect = Object(path).GetComponent<platform::RectTransform>();
    ASSERT_NE(rect, nullptr) << path;
    PointerTap(rect->ScreenRect().Center());
  }
  void PointerTap(platform::Vec2 at) {
    input().PointerDown(at);
    t.Step();
    input().PointerUp(at);
    t.Step();
  }
  /// Presses and releases a key; the release lands in the next frame.
  void Tap(platform::Key key) {
    input().KeyDown(key);
    t.Step();
    input().KeyUp(key);
    t.Step();
  }

  testing_support::TestEngine t;
};

}  // namespace samples_test
