/*
 * Listens for FinishDraw from its start step on and answers with a colour tween on the renderer's
 * material; a missing renderer or signal bus skips the step that needs it.
 */
#include "game/bg_filler.h"

#include "game/color_tweens.h"

namespace game {

void BgFiller::Reflect(platform::TypeBuilder<BgFiller>& t) {
  t.Base<framework::di::InjectedMono>();
  t.Field("_renderer", &BgFiller::_renderer, framework::di::Get{});
}

void BgFiller::OnSyncAfterStart() {
  if (platform::MeshRenderer* renderer = _renderer.Get()) _material = &renderer->material();
  if (_signalBus) _signalBus->Sub<&BgFiller::OnFinish>(this);
}

void BgFiller::OnFinish(FinishDraw) {
  if (platform::MeshRenderer* renderer = _renderer.Get())
    ColorTweens::MaterialColor(*renderer, {1, 1, 1, 1}, kFillSeconds);
}

void BgFiller::OnDestroy() {
  // Both are tested because the material goes away with its renderer.
  if (_material && _renderer) _material->color = {1, 1, 1, 0};
}

}  // namespace game
