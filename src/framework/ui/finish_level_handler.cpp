/*
 * Turns the first FinishSignal of a scene into one delayed result. OnSyncStart subscribes,
 * OnFinishLevel latches _wasCalled and picks the delay, and the wait then runs WinStep or LoseStep
 * with its own copy of the signal. The two press methods stand apart from that path and pass the
 * player's choice on to the progression.
 */
#include "framework/ui/finish_level_handler.h"

#include "framework/levels/scene_progression.h"
#include "platform/base/log.h"

namespace framework::ui {

void FinishLevelHandler::Reflect(platform::TypeBuilder<FinishLevelHandler>& t) {
  t.Base<di::InjectedMono>();
  t.Field("_analytics", &FinishLevelHandler::_analytics, di::In{});
  t.Field("_progression", &FinishLevelHandler::_progression, di::In{});
  t.Field("_money", &FinishLevelHandler::_money, di::In{});
  t.Field("_wait", &FinishLevelHandler::_wait, di::In{});
  t.Field("_success", &FinishLevelHandler::_success);
  t.Field("_fail", &FinishLevelHandler::_fail);
  t.Field("_delayOnWin", &FinishLevelHandler::_delayOnWin);
  t.Field("_delayOnLose", &FinishLevelHandler::_delayOnLose);
  t.Method("OnPressReplay", &FinishLevelHandler::OnPressReplay);
  t.Method("OnPressNext", &FinishLevelHandler::OnPressNext);
}

void FinishLevelHandler::OnSyncStart() {
  if (_signalBus) _signalBus->Sub<&FinishLevelHandler::OnFinishLevel>(this);
}

void FinishLevelHandler::OnFinishLevel(FinishSignal signal) {
  if (_wasCalled) {
    platform::Log::Warning("Ignore second time call");
    return;
  }
  // Set before the check for _wait, so a scene without a WaitSystem logs the error once and later
  // signals get only the warning.
  _wasCalled = true;
  if (!_wait) {
    platform::Log::Error("FinishLevelHandler on '" + gameObject().Path() +
                         "': the scene has no WaitSystem, so the level's end is not shown");
    return;
  }
  // The lambdas capture the signal by value because the step runs after this method has returned.
  if (signal.IsWin)
    _wait->WaitRoutine(_delayOnWin, runtime::Callback(*this, [this, signal] { WinStep(signal); }));
  else
    _wait->WaitRoutine(_delayOnLose, runtime::Callback(*this, [this, signal] { LoseStep(signal); }));
}

void FinishLevelHandler::WinStep(FinishSignal signal) {
  // A zero or negative amount simply credits nothing.
  if (_money) _money->Add(signal.AmountOfPoints);
  if (_success) _success->Show(signal.ShowPoints, signal.AmountOfPoints);
}

void FinishLevelHandler::LoseStep(FinishSignal signal) {
  if (_analytics && _progression) _analytics->LevelFail(_progression->CurrentScene());
  // A loss passes false, so the earnings block stays hidden whatever ShowPoints says.
  if (_fail) _fail->Show(false, signal.AmountOfPoints);
}

void FinishLevelHandler::OnPressReplay() {
  if (_progression) _progression->ReloadScene();
}

void FinishLevelHandler::OnPressNext() {
  if (_progression) _progression->LoadNextScene(true);
}

}  // namespace framework::ui
