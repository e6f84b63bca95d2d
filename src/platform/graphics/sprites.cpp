#include "platform/graphics/sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <system_error>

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
  int largest;
  bool nineSlice;
  // Painted on first use; shared by every library.
  Texture* texture = nullptr;
  std::future<Texture> ahead = {};  // being painted on another thread
};

// Below this a picture is not worth painting again for a few pixels more.
constexpr int kSmallestPainted = 16;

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
    const auto disc = [](Vec2 p) { return Radius(p) <= 0.5f; };
    d.push_back({"disc", [=](int size) { return PaintWhite(size, disc); }, 128, false});
    d.push_back({"rounded", [=](int size) { return PaintWhite(size, disc); }, 128, true});
    const auto ring = [](Vec2 p) { return Radius(p) <= 0.48f && Radius(p) >= 0.4f; };
    d.push_back({"ring", [=](int size) { return PaintWhite(size, ring); }, 256, false});
    d.push_back({"cursor", [](int size) { return MakeCursorTexture(size); }, 64, false});
    return d;
  }();
  return designs;
}

}  // namespace

void SpriteLibrary::Register(std::string name, int largest, Painter paint, bool nineSlice) {
  std::vector<Design>& designs = Designs();
  for (Design& d : designs)
    if (d.name == name) {
      d = {std::move(name), std::move(paint), largest, nineSlice};
      return;
    }
  designs.push_back({std::move(name), std::move(paint), largest, nineSlice});
}

int SpriteLibrary::PaintedSize(Shown shown, bool nineSlice, int largest) {
  const float across = nineSlice ? 2 * shown.corner : std::max(shown.width, shown.height);
  if (!(across > 0)) return largest;  // nothing said (or not a number): the whole design
  // Powers of two and the steps halfway between them (16, 24, 32, 48, 64,
  // ...): a side is never painted more than half as long again as it is
  // shown, and a picture that grows is painted again only a few times.
  int size = kSmallestPainted;
  while (size < largest && static_cast<float>(size) < across)
    size = (size & (size - 1)) == 0 ? size / 2 * 3 : size / 3 * 4;
  return std::min(size, largest);
}

SpriteLibrary::Sprite SpriteLibrary::Find(std::string_view name) { return Find(name, Shown{}); }

SpriteLibrary::Sprite SpriteLibrary::Find(std::string_view name, Shown shown) {
  for (Design& d : Designs()) {
    if (d.name != name) continue;
    const int size = PaintedSize(shown, d.nineSlice, d.largest);
    if (!d.texture || d.texture->Width() < size) {
      Texture painted = d.ahead.valid() ? d.ahead.get() : Texture();
      if (painted.Width() < size) painted = d.paint(size);
      // The driver holds the uploaded picture; a later renderer gets it painted again.
      painted.FreePixelsOnceUploaded(
          [paint = d.paint, size = painted.Width()] { return std::move(paint(size).MutablePixels()); });
      if (d.texture) {
        // The same texture, so that whatever holds it draws the larger picture;
        // the smaller one's upload is deleted by its renderer.
        *d.texture = std::move(painted);
      } else {
        d.texture = Painted().emplace_back(std::make_unique<Texture>(std::move(painted))).get();
        // The picture outlives renderers; its upload belongs to the one that made it.
        detail::ReleaseWithGeneration(d.texture->gpu);
      }
    }
    return {d.texture, d.nineSlice};
  }
  if (std::find(unknown_.begin(), unknown_.end(), name) != unknown_.end()) return {};
  unknown_.emplace_back(name);
  Log::Warning("UI: unknown sprite '" + std::string(name) + "', drawn as a plain rectangle");
  return {};
}

void SpriteLibrary::PaintAhead(std::string_view name, Shown shown) {
#ifndef __EMSCRIPTEN__  // the browser build has no threads
  for (Design& d : Designs()) {
    if (d.name != name) continue;
    const int size = PaintedSize(shown, d.nineSlice, d.largest);
    if ((d.texture && d.texture->Width() >= size) || d.ahead.valid()) return;
    try {
      // The painter is copied: registering the name again cannot change it
      // while it paints.
      d.ahead = std::async(std::launch::async, d.paint, size);
    } catch (const std::system_error&) {
    }
    return;
  }
#else
  static_cast<void>(name);
  static_cast<void>(shown);
#endif
}

}  // namespace platform
