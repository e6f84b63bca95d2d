// Painting of artwork by code: shapes described in unit coordinates (0..1,
// y up) by signed distances or inside tests, painted layer over layer into
// a mipmapped texture, antialiased at any size. The engine's cursor and the
// game's pictures are painted with it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/base/math.h"
#include "platform/render/texture.h"

namespace platform::paint {

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

/// Paints a square picture layer over layer with straight alpha;
/// transparent pixels keep the colour of the first layer (`edge`) so that
/// filtering never darkens the edges. The layers are kept and painted by
/// Finish, one pixel at a time through all of them, so painting needs no
/// memory beyond the texture's own bytes; what a layer's shapes and paints
/// refer to must live until then.
class Painter {
 public:
  Painter(int size, Color edge) : size_(std::max(size, 4)), edge_(edge) {}

  int Size() const { return size_; }

  /// Paints where `distance(p) < 0` (a true signed distance in unit
  /// coordinates), antialiased over one pixel.
  template <typename Distance, typename Paint>
  void FillDistance(Distance distance, Paint paint) {
    const float pixel = 1.0f / static_cast<float>(size_);
    layers_.push_back({[distance, pixel](Vec2 p) { return Clamp01(0.5f - distance(p) / pixel); }, paint});
  }

  /// Paints where `inside(p)` holds, antialiased by 4x4 supersampling.
  template <typename Inside, typename Paint>
  void FillInside(Inside inside, Paint paint) {
    const float pixel = 1.0f / static_cast<float>(size_);
    layers_.push_back({[inside, pixel](Vec2 p) {
                         int hits = 0;
                         for (int sy = 0; sy < 4; ++sy) {
                           for (int sx = 0; sx < 4; ++sx) {
                             const Vec2 q = p + Vec2((static_cast<float>(sx) - 1.5f) * 0.25f,
                                                     (static_cast<float>(sy) - 1.5f) * 0.25f) *
                                                    pixel;
                             hits += inside(q) ? 1 : 0;
                           }
                         }
                         return static_cast<float>(hits) / 16.0f;
                       },
                       paint});
  }

  Texture Finish() const {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size_) * size_ * 4);
    const auto toByte = [](float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
    const float inv = 1.0f / static_cast<float>(size_);
    std::uint8_t* out = bytes.data();
    for (int y = 0; y < size_; ++y) {
      for (int x = 0; x < size_; ++x, out += 4) {
        const Vec2 p((static_cast<float>(x) + 0.5f) * inv, (static_cast<float>(y) + 0.5f) * inv);
        Color dst{edge_.r, edge_.g, edge_.b, 0};
        for (const Layer& layer : layers_) {
          const float cover = layer.coverage(p);
          if (cover <= 0.0f) continue;
          const Color src = layer.paint(p);
          // Straight-alpha "over".
          const float a = src.a * cover;
          const float outA = a + dst.a * (1.0f - a);
          if (outA <= 0.0f) continue;
          const auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1.0f - a)) / outA; };
          dst = {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), outA};
        }
        out[0] = toByte(dst.r), out[1] = toByte(dst.g), out[2] = toByte(dst.b), out[3] = toByte(dst.a);
      }
    }
    return Texture(size_, size_, std::move(bytes), TextureFormat::Rgba8, TextureFilter::Trilinear);
  }

 private:
  struct Layer {
    std::function<float(Vec2)> coverage;  // 0..1 of the pixel centred at p
    std::function<Color(Vec2)> paint;
  };

  int size_;
  Color edge_;
  std::vector<Layer> layers_;
};

inline auto Solid(Color c) {
  return [c](Vec2) { return c; };
}

inline float Circle(Vec2 p, Vec2 center, float radius) { return glm::length(p - center) - radius; }

inline float Capsule(Vec2 p, Vec2 a, Vec2 b, float radius) {
  const Vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - radius;
}

inline float RoundedBox(Vec2 p, Vec2 center, Vec2 halfSize, float radius) {
  const Vec2 q = glm::abs(p - center) - halfSize + Vec2(radius);
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Exact signed distance to a simple polygon (negative inside).
inline float Polygon(Vec2 p, std::span<const Vec2> v) {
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

}  // namespace platform::paint
