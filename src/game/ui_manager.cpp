/*
 * Turns changes of the shared state into screen switches and signals. Buttons and other code only
 * write the state; the next Update compares it with the last one seen and runs the matching entry
 * action. Entering play or completion fires a signal at once and leaves the slower screen changes
 * to a routine.
 */
#include "game/ui_manager.h"
#include "game/sounds.h"

#include "framework/levels/scene_progression.h"
#include "framework/ui/start_menu.h"
#include "game/signals.h"
#include "platform/core/engine.h"

namespace game {
namespace {
constexpr float kHudDelay = 0.25f;
constexpr float kLevelCompleteDelay = 2.0f;

// Lets a scene leave a screen reference empty: that switch is then skipped.
void SetActive(const platform::Ref<platform::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}
}  // namespace

void UIManager::Reflect(platform::TypeBuilder<UIManager>& t) {
  t.Base<framework::di::InjectedMono>();
  t.Field("_analyticsHandler", &UIManager::_analyticsHandler, framework::di::In{});
  t.Field("mainMenuScreen", &UIManager::mainMenuScreen);
  t.Field("hudScreen", &UIManager::hudScreen);
  t.Field("levelCompleteScreen", &UIManager::levelCompleteScreen);
  t.Field("draggableCirclesParent", &UIManager::draggableCirclesParent);
  t.Method("OnPlayButton", &UIManager::OnPlayButton);
  t.Method("RestartLevel", &UIManager::RestartLevel);
  t.Method("LoadNextLevel", &UIManager::LoadNextLevel);
  t.Method("OnLevelLose", &UIManager::OnLevelLose);
}

void UIManager::OnSyncStart() {
  // The value survives the previous scene, which may have ended complete.
  currentState = GameState::None;
  // Both values are reset together, so the first check does nothing until some code sets a state
  // other than None.
  previousState = GameState::None;
}

void UIManager::Update() {
  GameState state = currentState;
  if (state == previousState) return;
  // Recorded before the entry action runs, so a state set from inside that action still counts as
  // a change at the next check.
  previousState = state;
  switch (state) {
    case GameState::Menu:
      OnMenuStart();
      break;
    case GameState::Game:
      OnGameStart();
      break;
    case GameState::LevelComplete:
      OnLevelComplete();
      break;
    // These states have no entry action but are still recorded, so going from Game to PreGame and
    // back runs OnGameStart again if a check falls in between.
    case GameState::None:
    case GameState::PreGame:
    case GameState::LevelFailed:
      break;
  }
}

void UIManager::OnPlayButton() { currentState = GameState::Game; }

void UIManager::RestartLevel() {
  platform::Scene* scene = engine().activeScene();
  // With no active scene the restart is reported under index 0.
  if (_analyticsHandler) _analyticsHandler->Restart(scene ? scene->buildIndex() : 0);
  if (_sceneProgression) _sceneProgression->ReloadScene();
}

void UIManager::LoadNextLevel() {
  if (_sceneProgression) _sceneProgression->LoadNextScene(true);
}

void UIManager::OnMenuStart() { SetActive(mainMenuScreen, true); }

void UIManager::OnGameStart() {
  // The menu stays up for kHudDelay, while listeners hear of the start without waiting for it.
  StartRoutine(WaitToShowTheHud());
  if (_signalBus) _signalBus->Fire(framework::ui::StartMenu::OnStartLevel{});
}

void UIManager::OnLevelComplete() {
  // Before the signal: the chime leads, the fireworks that answer it follow.
  Sounds::Play(Cue::PoseComplete);
  if (_signalBus) _signalBus->Fire(FinishDraw{});
  StartRoutine(WaitToShowLevelComplete());
}

platform::Routine UIManager::WaitToShowTheHud() {
  co_await platform::WaitForSeconds{kHudDelay};
  SetActive(mainMenuScreen, false);
  SetActive(hudScreen, true);
}

platform::Routine UIManager::WaitToShowLevelComplete() {
  // The handles' parent goes before the wait, while the HUD stays for the two seconds until the
  // completion screen replaces it.
  SetActive(draggableCirclesParent, false);
  co_await platform::WaitForSeconds{kLevelCompleteDelay};
  SetActive(hudScreen, false);
  SetActive(levelCompleteScreen, true);
}

}  // namespace game
