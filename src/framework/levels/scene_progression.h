// Which level is played next, and the player's progress between runs: the
// build index of the level to load ("CurrentScene") and the running level
// number ("TotalFinishedScenes"), both read from and written to the
// preferences store on every access. After the last level of the scene list
// the game goes on with levels drawn at random.
#pragma once

#include "framework/di/injected_mono.h"
#include "framework/services/analytics.h"

namespace framework::levels {

class SceneProgression : public di::InjectedMono {
 public:
  static constexpr const char* kCurrentSceneKey = "CurrentScene";
  static constexpr const char* kTotalFinishedScenesKey = "TotalFinishedScenes";

  int CurrentScene() const;
  void SetCurrentScene(int value);
  int TotalFinishedScenes() const;
  void SetTotalFinishedScenes(int value);

  /// Reports the level start (not in the boot scene).
  void OnSyncAfterStart() override;

  void LoadNextSceneFromFirstScene();
  void LoadNextScene(bool isFinalRandom);
  void ReloadScene();

  static void Reflect(platform::TypeBuilder<SceneProgression>& t) {
    t.Base<di::InjectedMono>();
    t.Field("_analytics", &SceneProgression::_analytics, di::In{});
  }

 private:
  platform::Ref<services::AnalyticsHandler> _analytics;
};

}  // namespace framework::levels
