#include "framework/levels/scene_progression.h"

#include <cstdint>
#include <limits>

#include "platform/core/engine.h"

namespace framework::levels {
namespace {
platform::Engine& engine() { return platform::Engine::Current(); }
int ActiveIndex() {
  platform::Scene* scene = engine().activeScene();
  return scene ? scene->buildIndex() : 0;
}
}  // namespace

int SceneProgression::CurrentScene() const { return engine().prefs().GetInt(kCurrentSceneKey, 1); }
void SceneProgression::SetCurrentScene(int value) { engine().prefs().SetInt(kCurrentSceneKey, value); }
int SceneProgression::TotalFinishedScenes() const { return engine().prefs().GetInt(kTotalFinishedScenesKey, 1); }
void SceneProgression::SetTotalFinishedScenes(int value) { engine().prefs().SetInt(kTotalFinishedScenesKey, value); }

void SceneProgression::OnSyncAfterStart() {
  if (ActiveIndex() >= 1 && _analytics) _analytics->LevelStart(TotalFinishedScenes());
}

void SceneProgression::LoadNextSceneFromFirstScene() {
  int count = engine().sceneCount();
  if (CurrentScene() >= count) SetCurrentScene(count - 1);
  if (CurrentScene() <= 0) SetCurrentScene(1);
  engine().LoadScene(CurrentScene());
}

void SceneProgression::LoadNextScene(bool isFinalRandom) {
  if (_analytics) _analytics->LevelFinish(TotalFinishedScenes());
  // Stops at the largest stored value instead of wrapping to a negative level.
  if (TotalFinishedScenes() < std::numeric_limits<int32_t>::max()) SetTotalFinishedScenes(TotalFinishedScenes() + 1);
  int idx = ActiveIndex();
  if (CurrentScene() < idx + 1) SetCurrentScene(idx + 1);
  int count = engine().sceneCount();
  if (CurrentScene() < count)
    engine().LoadScene(CurrentScene());
  else if (isFinalRandom)
    engine().LoadScene(engine().random().Range(1, count));
  else
    engine().LoadScene(count - 1);
}

void SceneProgression::ReloadScene() {
  int count = engine().sceneCount();
  if (CurrentScene() >= count) SetCurrentScene(count - 1);
  if (_analytics) _analytics->Restart(TotalFinishedScenes());
  engine().LoadScene(CurrentScene());
}

}  // namespace framework::levels
