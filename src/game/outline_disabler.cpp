/*
 * Runs an endless routine that lowers and raises the outline's alpha frame by frame, until the
 * signal destroys the object.
 */
#include "game/outline_disabler.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace game {

void OutlineDisabler::Reflect(platform::TypeBuilder<OutlineDisabler>& t) {
  t.Base<framework::di::InjectedMono>();
  t.Field("_outline", &OutlineDisabler::_outline, framework::di::GetChild{});
  t.Field("_lerpSpeed", &OutlineDisabler::_lerpSpeed);
}

void OutlineDisabler::OnSyncAfterStart() {
  StartRoutine(ChangeMaterialColor());
  if (_signalBus) _signalBus->Sub<&OutlineDisabler::RemoveFigure>(this);
}

void OutlineDisabler::RemoveFigure(FinishDraw) { engine().Destroy(gameObject()); }

void OutlineDisabler::SetAlpha(float alpha) {
  if (platform::Outline* outline = _outline.Get()) outline->outlineColor = {1, 1, 1, alpha};
}

platform::Routine OutlineDisabler::ChangeMaterialColor() {
  // At the default speed of 1 this is 0.02 per second, so falling from 0.3 to 0.1 takes about ten
  // seconds.
  const float step = _lerpSpeed / 50;
  for (;;) {
    float a = kTopAlpha;
    // The check follows the wait, so the first frame of a fall always shows
    // the top alpha.
    do {
      SetAlpha(a);
      a -= step * platform::Time::DeltaTime();
      co_await platform::NextFrame{};
    } while (a >= kBottomAlpha);
    // Here a has just dropped below the bottom; the last alpha set stays for one more frame, then
    // the rise starts from that slightly lower value.
    co_await platform::NextFrame{};
    while (a <= kTopAlpha) {
      SetAlpha(a);
      a += step * platform::Time::DeltaTime();
      co_await platform::NextFrame{};
    }
  }
}

}  // namespace game
