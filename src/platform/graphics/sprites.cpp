#include "platform/graphics/sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/base/log.h"
#include "platform/base/math.h"
#include "platform/render/artwork.h"
#include "platform/render/gpu_object.h"

namespace platform {

Texture PaintWhite(int size, const std::function<bool(Vec2)>& inside) {
  std::vector<std::uint8_t> pixels(size_t(size) * size * 4, 255);
  const float pixel = 1.0f / float(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
          hits +=
              inside(Vec2((float(x) + (float(sx) + 0.5f) / 4) * pixel, (float(y) + (float(sy) + 0.5f) / 4) * pixel));
      pixels[(size_t(y) * size + x) * 4 + 3] = std::uint8_t(std::lround(float(hits) / 16 * 255));
    }
  return Texture(size, size, std::move(pixels), TextureFormat::Rgba8, TextureFilter::Trilinear);
}

namespace {

float Radius(Vec2 p) { return glm::length(p - Vec2(0.5f)); }

struct Design {
  std::string name;
  SpriteLibrary::Painter paint;
  bool nineSlice;
  // Painted on first use; shared by every library.
  const Texture* texture;
};

// Every picture painted in the process. One whose name is registered again
// stays here, as a frame may still hold it.
std::vector<std::unique_ptr<Texture>>& Painted() {
  static std::vector<std::unique_ptr<Texture>> painted;
  return painted;
}

// Every sprite any library can paint, the engine's own first.
std::vector<Design>& Designs() {
  static std::vector<Design> designs = [] {
    std::vector<Design> d;
    d.push_back({"disc", [] { return PaintWhite(128, [](Vec2 p) { return Radius(p) <= 0.5f; }); }, false, nullptr});
    d.push_back({"rounded", [] { return PaintWhite(128, [](Vec2 p) { return Radius(p) <= 0.5f; }); }, true, nullptr});
    d.push_back({"ring", [] { return PaintWhite(256, [](Vec2 p) { return Radius(p) <= 0.48f && Radius(p) >= 0.4f; }); },
                 false, nullptr});
    d.push_back({"cursor", [] { return MakeCursorTexture(64); }, false, nullptr});
    return d;
  }();
  return designs;
}

}  // namespace

void SpriteLibrary::Register(std::string name, Painter paint, bool nineSlice) {
  std::vector<Design>& designs = Designs();
  for (Design& d : designs)
    if (d.name == name) {
      d = {std::move(name), std::move(paint), nineSlice, nullptr};
      return;
    }
  designs.push_back({std::move(name), std::move(paint), nineSlice, nullptr});
}

SpriteLibrary::Sprite SpriteLibrary::Find(std::string_view name) {
  for (Design& d : Designs()) {
    if (d.name != name) continue;
    if (!d.texture) {
      auto& texture = Painted().emplace_back(std::make_unique<Texture>(d.paint()));
      // The driver holds the uploaded picture; a later renderer gets it painted again.
      texture->FreePixelsOnceUploaded([paint = d.paint] { return std::move(paint().MutablePixels()); });
      // The picture outlives renderers; its upload belongs to the one that made it.
      detail::ReleaseWithGeneration(texture->gpu);
      d.texture = texture.get();
    }
    return {d.texture, d.nineSlice};
  }
  if (std::find(unknown_.begin(), unknown_.end(), name) != unknown_.end()) return {};
  unknown_.emplace_back(name);
  Log::Warning("UI: unknown sprite '" + std::string(name) + "', drawn as a plain rectangle");
  return {};
}

}  // namespace platform
