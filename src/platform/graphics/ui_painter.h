// The renderer's UI drawing calls, as the UI half of the render system
// uses them.
#pragma once

#include <string_view>

#include "platform/base/math.h"
#include "platform/render/text_layout.h"
#include "platform/render/texture.h"

namespace platform {

class Renderer;

/// Starts a UI pass whose units span `size` over the whole framebuffer.
void BeginUiPaint(Renderer& renderer, Vec2 size);
void EndUiPaint(Renderer& renderer);
/// `rect` in UI units; a null texture paints plain colour. `rotation` in
/// radians counter-clockwise around `pivot` (a fraction of the rectangle).
void PaintUiQuad(Renderer& renderer, const Rect& rect, const Color& color, const Texture* texture,
                 const Rect& uv = {0, 0, 1, 1}, float rotation = 0, Vec2 pivot = Vec2(0.5f));
void PaintUiText(Renderer& renderer, std::string_view text, const Rect& rect, const TextStyle& style);

}  // namespace platform
