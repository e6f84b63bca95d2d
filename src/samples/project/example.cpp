/*
 * Shows or hides a canvas and sets its text from level signals on the bus. OnWin and OnFail only
 * fire a FinishSignal; the canvas and text change when it arrives at OnFinishLevel, so the same
 * signal fired from elsewhere has the same effect.
 */
#include "samples/project/example.h"

#include "platform/base/log.h"
#include "platform/core/game_object.h"

namespace project {

using framework::ui::FinishLevelHandler;

void Example::OnSyncStart() {
  if (_signalBus) {
    _signalBus->Sub<&Example::OnStartLevel>(this);
    _signalBus->Sub<&Example::OnFinishLevel>(this);
  }
  // Outside the bus check, so the canvas starts hidden even without a bus.
  SetCanvasActive(false);
}

platform::Routine Example::OnSyncLastCallRoutine() {
  co_await platform::NextFrame{};
  platform::Log::Info("CallFromWaitRoutine1");
  co_await platform::NextFrame{};
  platform::Log::Info("CallFromWaitRoutine2");
}

void Example::OnStartLevel(framework::ui::StartMenu::OnStartLevel) {
  SetCanvasActive(true);
  if (_text) _text->text = "Game Loop";
}

void Example::OnFinishLevel(FinishLevelHandler::FinishSignal signal) {
  SetCanvasActive(false);
  if (_text) _text->text = signal.IsWin ? "Win" : "Lose";
}

void Example::OnWin() {
  if (_signalBus) _signalBus->Fire(FinishLevelHandler::FinishSignal(true, kPoints, true));
}

void Example::OnFail() {
  if (_signalBus) _signalBus->Fire(FinishLevelHandler::FinishSignal(false, kPoints, false));
}

void Example::SetCanvasActive(bool active) {
  if (_canvas) _canvas->gameObject().SetActive(active);
}

}  // namespace project
