#include "framework/ui/click_tutoral_ui.h"

#include "platform/core/game_object.h"

namespace framework::ui {

void ClickTutoralUi::Reflect(platform::TypeBuilder<ClickTutoralUi>& t) {
  t.Base<di::InjectedMono>();
  t.Field("_view", &ClickTutoralUi::_view);
  t.Field("_animator1", &ClickTutoralUi::_animator1);
  t.Field("_waitSystem", &ClickTutoralUi::_waitSystem, di::In{});
  t.Method("Show", &ClickTutoralUi::Show);
}

void ClickTutoralUi::OnSyncStart() {
  StopAnimation();
  if (!_signalBus) return;
  _signalBus->Sub<&ClickTutoralUi::OnTutorialSignal>(this);
  _signalBus->Sub<&ClickTutoralUi::OnTutorialPos>(this);
}

void ClickTutoralUi::Show(bool value) {
  if (value)
    StartAnimation();
  else
    StopAnimation();
}

void ClickTutoralUi::OnTutorialSignal(ClickTutorialSignal signal) { Show(signal.IsActive); }

void ClickTutoralUi::OnTutorialPos(ClickTutorialAnchorPositionSignal signal) {
  if (_view) _view->SetAnchoredPosition({signal.Position.x, signal.Position.y});
  Show(signal.IsActive);
}

void ClickTutoralUi::StartAnimation() {
  if (_view) _view->gameObject().SetActive(true);
  if (!_waitSystem) return;
  // Every show restarts the wait from zero.
  _waitSystem->StopWait(_coroutine);
  _coroutine = _waitSystem->WaitRoutine(kAnimationDelay, runtime::Callback(this, &ClickTutoralUi::PlayAnimation));
}

void ClickTutoralUi::StopAnimation() {
  if (_view) _view->gameObject().SetActive(false);
  if (_animator1) {
    _animator1->SetEnabled(false);
    _animator1->gameObject().SetActive(false);
  }
  // A wait still pending from a show would switch the animation back on
  // behind the hidden panel, and a later show would then find it already
  // running instead of starting after its delay.
  if (_waitSystem) _waitSystem->StopWait(_coroutine);
  _coroutine = {};
}

void ClickTutoralUi::PlayAnimation() {
  if (!_animator1) return;
  _animator1->gameObject().SetActive(true);
  _animator1->SetEnabled(true);
}

}  // namespace framework::ui
