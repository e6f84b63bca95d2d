#include "game/artwork.h"

#include <array>
#include <cmath>

#include "platform/graphics/sprites.h"
#include "platform/render/painter.h"

namespace game {
namespace {

using namespace platform::paint;
using platform::Color;
using platform::Texture;
using platform::Vec2;

// The classic heart curve (x² + y² − 1)³ − x²y³ ≤ 0, which spans about
// x in [-1.14, 1.14] and y in [-1, 1.24]; mapped into the unit square with a
// small margin. `shrink` > 0 gives a smaller heart around the same middle.
bool InsideHeart(Vec2 p, float shrink) {
  const float scale = 2.48f / (1.0f - shrink);
  const float x = (p.x - 0.5f) * scale;
  const float y = (p.y - 0.5f) * scale + 0.12f;
  const float a = x * x + y * y - 1.0f;
  return a * a * a - x * x * y * y * y <= 0.0f;
}

Texture PaintHeart(int size, Color top, Color bottom, Color rim, bool gloss) {
  Painter painter(size, rim);
  painter.FillInside([](Vec2 p) { return InsideHeart(p, 0.0f); }, Solid(rim));
  painter.FillInside([](Vec2 p) { return InsideHeart(p, 0.055f); },
                     [&](Vec2 p) { return platform::Lerp(bottom, top, Clamp01((p.y - 0.1f) / 0.8f)); });
  if (gloss) {
    // A soft highlight on the upper-left lobe.
    painter.FillDistance(
        [](Vec2 p) {
          const Vec2 q = (p - Vec2(0.32f, 0.69f)) / Vec2(1.0f, 0.62f);
          return (glm::length(q) - 0.09f) * 0.62f;
        },
        Solid({1, 1, 1, 0.55f}));
  }
  return painter.Finish();
}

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
  if (p.x >= 0.1f && p.x <= 0.28f && dy <= 0.13f) return true;                                   // the box
  if (p.x >= 0.28f && p.x <= 0.52f && dy <= 0.13f + (p.x - 0.28f) / 0.24f * 0.23f) return true;  // the cone
  const Vec2 d = p - Vec2(0.5f, 0.5f);
  const float r = glm::length(d);
  if (d.x <= 0 || std::abs(std::atan2(d.y, d.x)) > 0.8f) return false;
  return (r >= 0.14f && r <= 0.2f) || (r >= 0.28f && r <= 0.34f);  // the waves
}

}  // namespace

Texture MakeCircleMarkerTexture(int size) {
  Painter painter(size, Color::White());
  const Vec2 c(0.5f);
  const auto ring = [c](float inner, float outer) {
    return [=](Vec2 p) {
      const float r = glm::length(p - c);
      return std::max(r - outer, inner - r);
    };
  };
  painter.FillDistance([c](Vec2 p) { return Circle(p, c, 0.36f); }, Solid({1, 1, 1, 0.22f}));
  painter.FillDistance(ring(0.455f, 0.49f), Solid({0.08f, 0.1f, 0.22f, 0.35f}));
  painter.FillDistance(ring(0.36f, 0.455f), Solid(Color::White()));
  return painter.Finish();
}

Texture MakeHeartTexture(int size) {
  return PaintHeart(size, {1.0f, 0.36f, 0.45f, 1}, {0.86f, 0.07f, 0.24f, 1}, {0.62f, 0.02f, 0.15f, 1}, true);
}

Texture MakeSmallHeartTexture(int size) {
  return PaintHeart(size, {1.0f, 0.5f, 0.6f, 1}, {0.95f, 0.2f, 0.38f, 1}, {0.8f, 0.1f, 0.28f, 1}, false);
}

Texture MakeGuideHandTexture(int size) {
  const Color outline{0.16f, 0.17f, 0.22f, 1};
  Painter painter(size, outline);
  const float t = 0.028f;  // outline thickness
  const auto finger = [](Vec2 p) { return Capsule(p, {0.47f, 0.5f}, {0.47f, 0.86f}, 0.075f); };
  const auto thumb = [](Vec2 p) { return Capsule(p, {0.4f, 0.33f}, {0.27f, 0.47f}, 0.065f); };
  const auto palm = [](Vec2 p) { return RoundedBox(p, {0.53f, 0.36f}, {0.17f, 0.17f}, 0.09f); };
  const std::array<Vec2, 3> knuckles = {Vec2(0.6f, 0.47f), Vec2(0.62f, 0.37f), Vec2(0.61f, 0.27f)};
  const auto curled = [&](Vec2 p, int i) {
    return Capsule(p, knuckles[i] - Vec2(0.05f, 0), knuckles[i] + Vec2(0.06f, 0), 0.05f);
  };
  const auto cuff = [](Vec2 p) { return RoundedBox(p, {0.53f, 0.12f}, {0.16f, 0.065f}, 0.03f); };
  const auto hand = [&](Vec2 p) {
    float d = std::min({finger(p), thumb(p), palm(p)});
    for (int i = 0; i < 3; ++i) d = std::min(d, curled(p, i));
    return d;
  };
  // Soft shadow, outline, then the glove and its cuff.
  painter.FillDistance(
      [&](Vec2 p) { return std::min(hand(p - Vec2(0.02f, -0.025f)), cuff(p - Vec2(0.02f, -0.025f))) - t; },
      Solid({0, 0, 0, 0.22f}));
  painter.FillDistance([&](Vec2 p) { return std::min(hand(p), cuff(p)) - t; }, Solid(outline));
  painter.FillDistance(hand, [](Vec2 p) {
    return platform::Lerp(Color(0.9f, 0.91f, 0.95f), Color::White(), Clamp01((p.y - 0.2f) * 2));
  });
  // Lines between the curled fingers.
  for (int i = 0; i < 3; ++i) {
    painter.FillDistance(
        [&, i](Vec2 p) { return std::max(std::abs(curled(p, i)) - t * 0.35f, palm(p) > 0 ? -1.0f : 1.0f); },
        Solid(outline));
  }
  painter.FillDistance(cuff, Solid({0.36f, 0.62f, 0.98f, 1}));
  return painter.Finish();
}

void RegisterSprites() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  using platform::SpriteLibrary;
  // The largest sizes: what the pictures are painted at when shown as large
  // as the screen, or larger.
  SpriteLibrary::Register("circle", 256, [](int size) { return MakeCircleMarkerTexture(size); });
  SpriteLibrary::Register("heart", 512, [](int size) { return MakeHeartTexture(size); });
  SpriteLibrary::Register("small_heart", 128, [](int size) { return MakeSmallHeartTexture(size); });
  SpriteLibrary::Register("hand", 256, [](int size) { return MakeGuideHandTexture(size); });
  SpriteLibrary::Register("gear", 256, [](int size) { return platform::PaintWhite(size, InsideGear); });
  SpriteLibrary::Register("star", 256, [](int size) { return platform::PaintWhite(size, InsideStar); });
  SpriteLibrary::Register("speaker", 256, [](int size) { return platform::PaintWhite(size, InsideSpeaker); });
}

}  // namespace game
