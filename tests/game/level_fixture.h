// A small level for the gameplay tests: the system object and the levels'
// main camera, plus the objects a test writes as JSON, loaded into a test
// engine and woken. Tests script the pointer through the engine's harness.
#pragma once

#include <fstream>
#include <string>

#include "common/harness.h"
#include "framework/di/mono_di.h"
#include "platform/core/camera.h"
#include "platform/core/scene_loader.h"

namespace testing_support {

class LevelFixture {
 public:
  /// Loads a scene of the system object, the camera and `objects` (a comma
  /// separated list of JSON objects); the scene starts on the next Step.
  platform::Scene& Load(const std::string& objects, int buildIndex = 1) {
    std::ofstream(dir / "level.json") << R"({"objects": [
          {"name": "System", "components": [{"type": "MonoDI"}, {"type": "WaitSystem"},
                                            {"type": "AnalyticsHandler"}, {"type": "SceneProgression"}]},
          {"name": "Main Camera", "position": [0, 1.2, 10], "components": [{"type": "Camera", "fieldOfView": 40}]})"
                                      << (objects.empty() ? "" : ",") << objects << "]}";
    platform::Scene& scene = e().CreateScene("level", buildIndex);
    error = platform::SceneLoader(scene).LoadFile(dir / "level.json");
    if (error.empty()) scene.WakeUp();
    return scene;
  }

  platform::Engine& e() { return engine.engine(); }
  platform::GameObject& Find(const std::string& path) { return *e().activeScene()->Find(path); }
  template <class T>
  T& Get(const std::string& path) {
    return *Find(path).GetComponent<T>();
  }
  framework::signals::SignalBus& Bus() {
    auto& list = framework::di::MonoDI::Instance()->toInject();
    return *platform::RefCast<framework::signals::SignalBus>(list.back()).Get();
  }

  platform::Vec2 ScreenOf(platform::Vec3 world) {
    return platform::Vec2(platform::Camera::Main()->WorldToScreenPoint(world));
  }

  TestEngine engine;
  TempDir dir;
  std::string error;
};

}  // namespace testing_support
