// The end of a level. Gameplay code fires FinishSignal on the scene's bus;
// the handler takes the first one of the scene and, after the configured
// delay, credits the money and opens the win view, or reports the failure
// and opens the lose view. Any later FinishSignal of the scene is ignored
// with a warning. The views' buttons are bound to OnPressNext or
// OnPressReplay in the scene.
#pragma once

#include <cstdint>

#include "framework/di/injected_mono.h"
#include "framework/runtime/wait_system.h"
#include "framework/services/analytics.h"
#include "framework/ui/finish_view.h"
#include "framework/ui/money_system.h"

namespace framework::ui {

class FinishLevelHandler : public di::InjectedMono {
 public:
  /// The level has ended: won or lost, with the money it earned.
  struct FinishSignal : signals::ISignal {
    FinishSignal() = default;
    FinishSignal(bool isWin, int32_t amountOfPoints, bool showPoints)
        : IsWin(isWin), AmountOfPoints(amountOfPoints), ShowPoints(showPoints) {}
    bool IsWin = false;
    int32_t AmountOfPoints = 0;
    /// On a win, whether the view shows its earnings block.
    bool ShowPoints = false;
  };

  void OnSyncStart() override;
  void OnFinishLevel(FinishSignal signal);

  /// Plays the saved level again.
  void OnPressReplay();
  /// Goes on to the next level (a random one after the last).
  void OnPressNext();

  bool wasCalled() const { return _wasCalled; }

  static void Reflect(platform::TypeBuilder<FinishLevelHandler>& t);

 private:
  void WinStep(FinishSignal signal);
  void LoseStep(FinishSignal signal);

  platform::Ref<services::AnalyticsHandler> _analytics;
  platform::Ref<levels::SceneProgression> _progression;
  platform::Ref<MoneySystem> _money;
  platform::Ref<runtime::WaitSystem> _wait;
  platform::Ref<FinishView> _success;
  platform::Ref<FinishView> _fail;
  float _delayOnWin = 2.0f;
  float _delayOnLose = 2.0f;
  bool _wasCalled = false;
};

}  // namespace framework::ui
