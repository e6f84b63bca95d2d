// The level's game state machine. The state is one process-wide value that
// the other gameplay behaviours read and write directly; UIManager looks at it
// once per frame and, when it has changed, runs the entry action of the new
// state: screens switched on and off, and the level-wide signals.
#pragma once

#include <cstdint>

#include "framework/di/injected_mono.h"
#include "framework/services/analytics.h"
#include "platform/core/game_object.h"

namespace game {

class UIManager : public framework::di::InjectedMono {
 public:
  enum class GameState : int32_t { None = 0, Menu = 1, PreGame = 2, Game = 3, LevelComplete = 4, LevelFailed = 5 };

  /// The state of the running game; it outlives scenes until a level's
  /// UIManager resets it.
  static inline GameState currentState = GameState::None;

  void OnSyncStart() override;
  /// The per-frame check: entry actions run only for a value that differs
  /// from the one seen at the previous check.
  void Update() override;

  // Handlers of the level's buttons.
  void OnPlayButton();
  void RestartLevel();
  void LoadNextLevel();
  /// The state machine has no failure path; kept for buttons bound to it.
  void OnLevelLose() {}

  GameState previous() const { return previousState; }

  static void Reflect(platform::TypeBuilder<UIManager>& t);

 private:
  void OnMenuStart();
  void OnGameStart();
  void OnLevelComplete();
  platform::Routine WaitToShowTheHud();
  platform::Routine WaitToShowLevelComplete();

  platform::Ref<framework::services::AnalyticsHandler> _analyticsHandler;
  platform::Ref<platform::GameObject> mainMenuScreen;
  platform::Ref<platform::GameObject> hudScreen;
  platform::Ref<platform::GameObject> levelCompleteScreen;
  platform::Ref<platform::GameObject> draggableCirclesParent;
  GameState previousState = GameState::None;
};

}  // namespace game
