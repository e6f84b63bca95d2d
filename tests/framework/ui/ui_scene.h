// A level scene built in code for the UI tests: a system object with the
// container and the scene's services, objects added by name, editor fields
// set through the same field loaders a scene file uses (references by
// path); tests script the pointer through the engine's harness.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/harness.h"
#include "framework/di/mono_di.h"
#include "framework/levels/scene_progression.h"
#include "framework/runtime/wait_system.h"
#include "framework/services/analytics.h"
#include "framework/ui/money_system.h"
#include "platform/core/game_object.h"

namespace ui_test {

/// Resolves references at once against the scene, as the loader does at
/// the end of a file.
class ImmediateReferences : public platform::LoadContext {
 public:
  explicit ImmediateReferences(platform::Scene& scene) : scene_(scene) {}
  void DeferReference(std::string path, std::function<std::string(platform::GameObject*)> assign) override {
    std::string e = assign(scene_.Find(path));
    if (!e.empty()) error = e;
  }
  std::string error;

 private:
  platform::Scene& scene_;
};

/// Sets an editor field from its scene-file form.
inline void SetField(platform::Component& component, const std::string& field, const platform::Json& value) {
  const platform::FieldInfo* info = component.Type().FindField(field);
  ASSERT_NE(info, nullptr) << field;
  ImmediateReferences references(component.gameObject().scene());
  std::string error = info->load(component, value, references);
  ASSERT_EQ(error + references.error, "") << field;
}

class UiScene {
 public:
  explicit UiScene(std::filesystem::path dataDir = {})
      : engine_(std::make_unique<testing_support::TestEngine>(1, dataDir)) {}

  testing_support::TestEngine& t() { return *engine_; }
  platform::Engine& engine() { return engine_->engine(); }
  platform::Prefs& prefs() { return engine().prefs(); }
  platform::Scene& scene() { return *scene_; }

  /// A new, not yet woken scene with its system object.
  platform::Scene& Build(int buildIndex = 1) {
    scene_ = &engine_->NewScene("Level", buildIndex);
    platform::GameObject& system = scene_->CreateObject("System");
    system.AddComponent<framework::di::MonoDI>();
    system.AddComponent<framework::runtime::WaitSystem>();
    system.AddComponent<framework::services::AnalyticsHandler>();
    system.AddComponent<framework::ui::MoneySystem>();
    system.AddComponent<framework::levels::SceneProgression>();
    return *scene_;
  }

  /// An object at `path` ("Parent/Child"; the parent must exist).
  platform::GameObject& Object(const std::string& path, bool active = true) {
    const size_t slash = path.rfind('/');
    platform::Transform* parent = nullptr;
    if (slash != std::string::npos) parent = &scene_->Find(path.substr(0, slash))->transform();
    platform::GameObject& object =
        scene_->CreateObject(slash == std::string::npos ? path : path.substr(slash + 1), parent);
    object.SetActive(active);
    return object;
  }
  template <class T>
  T& Add(const std::string& path) {
    platform::GameObject* object = scene_->Find(path);
    return (object ? *object : Object(path)).AddComponent<T>();
  }

  /// Wakes the scene and runs its first frame (the container starts).
  void Start() { engine_->Step(); }

  framework::ui::MoneySystem& money() { return *scene_->Find("System")->GetComponent<framework::ui::MoneySystem>(); }
  template <class S>
  void Fire(const S& signal) {
    framework::di::MonoDI* container = framework::di::MonoDI::Instance();
    ASSERT_NE(container, nullptr);
    for (const auto& entry : container->toInject())
      if (auto* bus = dynamic_cast<framework::signals::SignalBus*>(entry.Get())) bus->Fire(signal);
  }

 private:
  std::unique_ptr<testing_support::TestEngine> engine_;
  platform::Scene* scene_ = nullptr;
};

}  // namespace ui_test
