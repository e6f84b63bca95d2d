// Colour and fade tweens for UI graphics and mesh materials, run by the
// central tween runner as value tweens. The start colour is read when the
// tween's delay is over, like the runner's own moves and scales; a tween
// ends quietly once its graphic or renderer is gone.
#pragma once

#include "platform/base/math.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"

namespace game {

class ColorTweens {
 public:
  /// The graphic's colour to `to`.
  static platform::TweenHandle Color(platform::Graphic& graphic, platform::Color to, float duration);
  /// The graphic's alpha to `alpha`; its red, green and blue stay.
  static platform::TweenHandle Fade(platform::Graphic& graphic, float alpha, float duration);
  /// The main colour of the renderer's own material to `to`.
  static platform::TweenHandle MaterialColor(platform::MeshRenderer& renderer, platform::Color to, float duration);
};

}  // namespace game
