/*
 * Keeps the guide hidden until the start-of-play signal, which only schedules showing it; the
 * first-tap signal hides the canvas again. The signal bus drives both steps, so without one the
 * guide stays hidden.
 */
#include "game/tutorial.h"

namespace game {

void Tutorial::Reflect(platform::TypeBuilder<Tutorial>& t) {
  t.Base<framework::di::InjectedMono>();
  t.Field("_wait", &Tutorial::_wait, framework::di::In{});
  t.Field("_canvas", &Tutorial::_canvas, framework::di::Get{});
  t.Field("_animator", &Tutorial::_animator, framework::di::GetChild{});
}

void Tutorial::OnSyncStart() {
  if (_canvas) _canvas->SetEnabled(false);
  if (_animator) _animator->SetEnabled(false);
  if (!_signalBus) return;
  _signalBus->Sub<&Tutorial::OnStartLevel>(this);
  _signalBus->Sub<&Tutorial::OnFirstTap>(this);
}

void Tutorial::OnStartLevel(framework::ui::StartMenu::OnStartLevel) {
  // Show runs as a callback once kShowDelay has passed; without a wait system the guide is not
  // shown.
  if (_wait) _wait->WaitRoutine(kShowDelay, framework::runtime::Callback(this, &Tutorial::Show));
}

// The animator keeps running while hidden, as it did when shown.
void Tutorial::OnFirstTap(game::OnFirstTap) {
  if (_canvas) _canvas->SetEnabled(false);
}

void Tutorial::Show() {
  if (_canvas) _canvas->SetEnabled(true);
  if (_animator) _animator->SetEnabled(true);
}

}  // namespace game
