#include "platform/graphics/sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/base/log.h"
#include "platform/base/math.h"
#include "platform/render/artwork.h"

namespace platform {
namespace {

// A white picture whose alpha is the coverage of `inside` (unit coordinates,
// y up), antialiased by 4 x 4 supersampling. White everywhere, so filtering
// never pulls dark fringes into the edges.
Texture PaintWhite(int size, const std::function<bool(Vec2)>& inside) {
  std::vector<std::uint8_t> pixels(size_t(size) * size * 4, 255);
  const float pixel = 1.0f / float(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
          hits += inside(Vec2((float(x) + (float(sx) + 0.5f) / 4) * pixel, (float(y) + (float(sy) + 0.5f) / 4) * pixel));
      pixels[(size_t(y) * size + x) * 4 + 3] = std::uint8_t(std::lround(float(hits) / 16 * 255));
    }
  return Texture(size, size, std::move(pixels), TextureFormat::Rgba8, TextureFilter::Trilinear);
}

float Radius(Vec2 p) { return glm::length(p - Vec2(0.5f)); }

bool InsideGear(Vec2 p) {
  const Vec2 d = p - Vec2(0.5f);
  const float r = glm::length(d);
  if (r < 0.15f) return false;  // the axle hole
  const float teeth = std::cos(std::atan2(d.y, d.x) * 8);
  return r < (teeth > 0.2f ? 0.47f : 0.37f);
}

bool InsideStar(Vec2 p) {
  // Five points: ten corners alternating between an outer and an inner
  // radius, the first point straight up; an even-odd crossing test.
  Vec2 corners[10];
  for (int k = 0; k < 10; ++k) {
    const float angle = 1.5707963f + float(k) * 0.62831853f;
    const float radius = k % 2 == 0 ? 0.49f : 0.2f;
    corners[k] = Vec2(0.5f, 0.46f) + radius * Vec2(std::cos(angle), std::sin(angle));
  }
  bool inside = false;
  for (int i = 0, j = 9; i < 10; j = i++) {
    const Vec2 a = corners[i], b = corners[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

// A loudspeaker seen from the side with two sound waves in front of it.
bool InsideSpeaker(Vec2 p) {
  const float dy = std::abs(p.y - 0.5f);
  if (p.x >= 0.1f && p.x <= 0.28f && dy <= 0.13f) return true;                          // the box
  if (p.x >= 0.28f && p.x <= 0.52f && dy <= 0.13f + (p.x - 0.28f) / 0.24f * 0.23f) return true;  // the cone
  const Vec2 d = p - Vec2(0.5f, 0.5f);
  const float r = glm::length(d);
  if (d.x <= 0 || std::abs(std::atan2(d.y, d.x)) > 0.8f) return false;
  return (r >= 0.14f && r <= 0.2f) || (r >= 0.28f && r <= 0.34f);  // the waves
}

std::unique_ptr<Texture> Make(std::string_view name) {
  auto keep = [](Texture t) { return std::make_unique<Texture>(std::move(t)); };
  if (name == "circle") return keep(MakeCircleMarkerTexture(256));
  if (name == "heart") return keep(MakeHeartTexture(512));
  if (name == "small_heart") return keep(MakeSmallHeartTexture(128));
  if (name == "hand") return keep(MakeGuideHandTexture(256));
  if (name == "cursor") return keep(MakeCursorTexture(64));
  if (name == "disc" || name == "rounded") return keep(PaintWhite(128, [](Vec2 p) { return Radius(p) <= 0.5f; }));
  if (name == "ring") return keep(PaintWhite(256, [](Vec2 p) { return Radius(p) <= 0.48f && Radius(p) >= 0.4f; }));
  if (name == "gear") return keep(PaintWhite(256, InsideGear));
  if (name == "star") return keep(PaintWhite(256, InsideStar));
  if (name == "speaker") return keep(PaintWhite(256, InsideSpeaker));
  return nullptr;
}

}  // namespace

SpriteLibrary::Sprite SpriteLibrary::Find(std::string_view name) {
  const bool nineSlice = name == "rounded";
  for (const Entry& e : entries_)
    if (e.name == name) return {e.texture.get(), nineSlice};
  if (std::find(unknown_.begin(), unknown_.end(), name) != unknown_.end()) return {};
  auto texture = Make(name);
  if (!texture) {
    unknown_.emplace_back(name);
    Log::Warning("UI: unknown sprite '" + std::string(name) + "', drawn as a plain rectangle");
    return {};
  }
  entries_.push_back({std::string(name), std::move(texture)});
  return {entries_.back().texture.get(), nineSlice};
}

}  // namespace platform
