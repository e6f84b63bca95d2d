// Checks that a picture painted by code is transparent around its shape,
// opaque inside, and soft at the edges, at a small and a large size.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "platform/render/texture.h"

namespace testing_support {

struct ArtCase {
  const char* name;
  std::function<platform::Texture(int)> make;
  platform::Vec2 inside;  // a point (unit coordinates, y up) that must be opaque
  platform::Color tint;   // which channels dominate there: r, g, b >= 0.5 where set
};

inline void ExpectPaintedPicture(const ArtCase& c) {
  using platform::Color;
  using platform::Texture;
  for (int size : {32, 160}) {
    const Texture t = c.make(size);
    ASSERT_EQ(t.Width(), size);
    ASSERT_EQ(t.Height(), size);
    EXPECT_EQ(t.Format(), platform::TextureFormat::Rgba8);
    EXPECT_EQ(t.Filter(), platform::TextureFilter::Trilinear);
    const Color in = t.PixelAt(static_cast<int>(c.inside.x * size), static_cast<int>(c.inside.y * size));
    EXPECT_GT(in.a, 0.95f) << size;
    EXPECT_EQ(in.r >= 0.5f, c.tint.r >= 0.5f) << size;
    EXPECT_EQ(in.g >= 0.5f, c.tint.g >= 0.5f) << size;
    EXPECT_EQ(in.b >= 0.5f, c.tint.b >= 0.5f) << size;
    EXPECT_EQ(t.PixelAt(size - 1, 0).a, 0.0f) << "bottom-right corner";
    int soft = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const float a = t.PixelAt(x, y).a;
        soft += a > 0.05f && a < 0.95f ? 1 : 0;
      }
    }
    EXPECT_GT(soft, size / 2) << "edges should be antialiased";
  }
}

}  // namespace testing_support
