#include "game/color_tweens.h"

#include <functional>
#include <utility>

namespace game {
namespace {

// Eases the colour that `access` reaches from wherever it is when the tween
// starts to `to`; with `alphaOnly` the red, green and blue stay as they were.
template <class Access>
platform::TweenHandle TweenColor(platform::Object& owner, Access access, platform::Color to, bool alphaOnly,
                                 float duration) {
  auto apply = [access = std::move(access), to, alphaOnly, started = false, from = platform::Color(),
                target = platform::Color()](float t) mutable {
    platform::Color& color = access();
    if (!started) {
      from = color;
      target = alphaOnly ? platform::Color(from.r, from.g, from.b, to.a) : to;
      started = true;
    }
    color = platform::Lerp(from, target, t);
  };
  return platform::Tweens::Value(owner, 0, 1, duration, std::move(apply));
}

}  // namespace

platform::TweenHandle ColorTweens::Color(platform::Graphic& graphic, platform::Color to, float duration) {
  // The runner drops the tween once the graphic is gone, so the pointer is
  // only used while it is alive.
  platform::Graphic* g = &graphic;
  return TweenColor(
      graphic, [g]() -> platform::Color& { return g->color; }, to, false, duration);
}

platform::TweenHandle ColorTweens::Fade(platform::Graphic& graphic, float alpha, float duration) {
  platform::Graphic* g = &graphic;
  return TweenColor(
      graphic, [g]() -> platform::Color& { return g->color; }, {0, 0, 0, alpha}, true, duration);
}

platform::TweenHandle ColorTweens::MaterialColor(platform::MeshRenderer& renderer, platform::Color to, float duration) {
  platform::MeshRenderer* r = &renderer;
  return TweenColor(
      renderer, [r]() -> platform::Color& { return r->material().color; }, to, false, duration);
}

}  // namespace game
