// Plays a sample's own scene list the way posegame does: the boot scene,
// then the sample scene it hands over to; tests script keys and pointer
// through the engine's harness.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/harness.h"
#include "framework/di/mono_di.h"
#include "platform/core/scene_list.h"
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
  platform::GameObject& Object(const std::string& path) {
    platform::GameObject* object = scene().Find(path);
    EXPECT_NE(object, nullptr) << path;
    return *object;
  }
  platform::Vec3 PositionOf(const std::string& path) { return Object(path).transform().position(); }
  /// The scene's signal bus: the last entry of its container's list.
  framework::signals::SignalBus& Bus() {
    auto* bus =
        dynamic_cast<framework::signals::SignalBus*>(framework::di::MonoDI::Instance()->toInject().back().Get());
    EXPECT_NE(bus, nullptr);
    return *bus;
  }

  /// The screen centre of the UI element at `path`.
  platform::Vec2 CenterOf(const std::string& path) {
    auto* rect = Object(path).GetComponent<platform::RectTransform>();
    EXPECT_NE(rect, nullptr) << path;
    return rect ? rect->ScreenRect().Center() : platform::Vec2(0);
  }

  testing_support::TestEngine t;
};

}  // namespace samples_test
