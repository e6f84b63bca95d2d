#include "platform/render/artwork.h"

#include <array>
#include <iterator>

#include "platform/render/painter.h"

namespace platform {

using namespace paint;

Texture MakeCursorTexture(int size) {
  // The arrow in a 13 x 20 grid, y down from the tip, turned into unit
  // coordinates with y up and the tip near the top-left corner.
  static constexpr float kGrid[][2] = {{0, 0}, {0, 16}, {4, 12.5f}, {7, 19}, {9.5f, 18}, {6.6f, 11.6f}, {12, 11.6f}};
  std::array<Vec2, std::size(kGrid)> arrow;
  for (std::size_t i = 0; i < arrow.size(); ++i) {
    arrow[i] = Vec2(0.06f + kGrid[i][0] / 22.0f, 0.94f - kGrid[i][1] / 22.0f);
  }
  Painter painter(size, Color::Black());
  const float t = 0.045f;
  painter.FillDistance([&](Vec2 p) { return Polygon(p, arrow) - t * 0.5f; }, Solid(Color::Black()));
  painter.FillDistance([&](Vec2 p) { return Polygon(p, arrow) + t * 0.5f; }, Solid(Color::White()));
  return painter.Finish();
}

}  // namespace platform
