// Painting of the UI artwork. Shapes are described in unit coordinates (0..1,
// y up) by signed distances or inside tests and painted layer over layer
// with straight alpha; transparent pixels keep the colour of the first layer
// so that filtering never darkens the edges.
#include "platform/render/artwork.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace platform {
namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

class Painter {
 public:
  Painter(int size, Color edge) : size_(std::max(size, 4)), pixels_(static_cast<std::size_t>(size_) * size_) {
    for (Color& c : pixels_) c = {edge.r, edge.g, edge.b, 0};
  }

  int Size() const { return size_; }

  /// Paints where `distance(p) < 0` (a true signed distance in unit
  /// coordinates), antialiased over one pixel.
  template <typename Distance, typename Paint>
  void FillDistance(Distance distance, Paint paint) {
    const float pixel = 1.0f / static_cast<float>(size_);
    ForEachPixel([&](Vec2 p) { return Clamp01(0.5f - distance(p) / pixel); }, paint);
  }

  /// Paints where `inside(p)` holds, antialiased by 4x4 supersampling.
  template <typename Inside, typename Paint>
  void FillInside(Inside inside, Paint paint) {
    const float pixel = 1.0f / static_cast<float>(size_);
    ForEachPixel(
        [&](Vec2 p) {
          int hits = 0;
          for (int sy = 0; sy < 4; ++sy) {
            for (int sx = 0; sx < 4; ++sx) {
              const Vec2 q = p + Vec2((static_cast<float>(sx) - 1.5f) * 0.25f, (static_cast<float>(sy) - 1.5f) * 0.25f) * pixel;
              hits += inside(q) ? 1 : 0;
            }
          }
          return static_cast<float>(hits) / 16.0f;
        },
        paint);
  }

  Texture Finish() const {
    std::vector<std::uint8_t> bytes(pixels_.size() * 4);
    const auto toByte = [](float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
      bytes[i * 4 + 0] = toByte(pixels_[i].r);
      bytes[i * 4 + 1] = toByte(pixels_[i].g);
      bytes[i * 4 + 2] = toByte(pixels_[i].b);
      bytes[i * 4 + 3] = toByte(pixels_[i].a);
    }
    return Texture(size_, size_, std::move(bytes), TextureFormat::Rgba8, TextureFilter::Trilinear);
  }

 private:
  template <typename Coverage, typename Paint>
  void ForEachPixel(Coverage coverage, Paint paint) {
    const float inv = 1.0f / static_cast<float>(size_);
    for (int y = 0; y < size_; ++y) {
      for (int x = 0; x < size_; ++x) {
        const Vec2 p((static_cast<float>(x) + 0.5f) * inv, (static_cast<float>(y) + 0.5f) * inv);
        const float cover = coverage(p);
        if (cover <= 0.0f) continue;
        const Color src = paint(p);
        Color& dst = pixels_[static_cast<std::size_t>(y) * size_ + x];
        // Straight-alpha "over".
        const float a = src.a * cover;
        const float outA = a + dst.a * (1.0f - a);
        if (outA <= 0.0f) continue;
        const auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1.0f - a)) / outA; };
        dst = {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), outA};
      }
    }
  }

  int size_;
  std::vector<Color> pixels_;
};

auto Solid(Color c) {
  return [c](Vec2) { return c; };
}

float Circle(Vec2 p, Vec2 center, float radius) { return glm::length(p - center) - radius; }

float Capsule(Vec2 p, Vec2 a, Vec2 b, float radius) {
  const Vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - radius;
}

float RoundedBox(Vec2 p, Vec2 center, Vec2 halfSize, float radius) {
  const Vec2 q = glm::abs(p - center) - halfSize + Vec2(radius);
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Exact signed distance to a simple polygon (negative inside).
float Polygon(Vec2 p, std::span<const Vec2> v) {
  float d = glm::dot(p - v[0], p - v[0]);
  bool inside = false;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const Vec2 e = v[j] - v[i], w = p - v[i];
    const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x) {
      inside = !inside;
    }
  }
  return (inside ? -1.0f : 1.0f) * std::sqrt(d);
}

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
                     [&](Vec2 p) { return Lerp(bottom, top, Clamp01((p.y - 0.1f) / 0.8f)); });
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
  const auto curled = [&](Vec2 p, int i) { return Capsule(p, knuckles[i] - Vec2(0.05f, 0), knuckles[i] + Vec2(0.06f, 0), 0.05f); };
  const auto cuff = [](Vec2 p) { return RoundedBox(p, {0.53f, 0.12f}, {0.16f, 0.065f}, 0.03f); };
  const auto hand = [&](Vec2 p) {
    float d = std::min({finger(p), thumb(p), palm(p)});
    for (int i = 0; i < 3; ++i) d = std::min(d, curled(p, i));
    return d;
  };
  // Soft shadow, outline, then the glove and its cuff.
  painter.FillDistance([&](Vec2 p) { return std::min(hand(p - Vec2(0.02f, -0.025f)), cuff(p - Vec2(0.02f, -0.025f))) - t; },
                       Solid({0, 0, 0, 0.22f}));
  painter.FillDistance([&](Vec2 p) { return std::min(hand(p), cuff(p)) - t; }, Solid(outline));
  painter.FillDistance(hand, [](Vec2 p) { return Lerp(Color(0.9f, 0.91f, 0.95f), Color::White(), Clamp01((p.y - 0.2f) * 2)); });
  // Lines between the curled fingers.
  for (int i = 0; i < 3; ++i) {
    painter.FillDistance([&, i](Vec2 p) { return std::max(std::abs(curled(p, i)) - t * 0.35f, palm(p) > 0 ? -1.0f : 1.0f); },
                         Solid(outline));
  }
  painter.FillDistance(cuff, Solid({0.36f, 0.62f, 0.98f, 1}));
  return painter.Finish();
}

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
