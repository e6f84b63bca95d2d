/*
 * Forwards UI drawing to the renderer: quads, packed into a UiImage, and text go between
 * BeginUiPaint and EndUiPaint, and callers get by with the header's forward declaration of
 * Renderer instead of including its full definition.
 */
#include "platform/graphics/ui_painter.h"

#include "platform/render/renderer.h"

namespace platform {

void BeginUiPaint(Renderer& renderer, Vec2 size) { renderer.BeginUi(size); }

void EndUiPaint(Renderer& renderer) { renderer.EndUi(); }

void PaintUiQuad(Renderer& renderer, const Rect& rect, const Color& color, const Texture* texture, const Rect& uv,
                 float rotation, Vec2 pivot) {
  UiImage image;
  image.rect = rect;
  image.color = color;
  image.texture = texture;
  image.uv = uv;
  image.rotation = rotation;
  image.pivot = pivot;
  renderer.DrawImage(image);
}

void PaintUiText(Renderer& renderer, std::string_view text, const Rect& rect, const TextStyle& style) {
  renderer.DrawText(text, rect, style);
}

}  // namespace platform
