// The UI artwork drawn by code: transparent around the shape, opaque inside,
// soft at the edges.
#include "platform/render/artwork.h"

#include <gtest/gtest.h>

#include <functional>

namespace platform {
namespace {

struct ArtCase {
  const char* name;
  std::function<Texture(int)> make;
  Vec2 inside;  // a point (unit coordinates, y up) that must be opaque
  Color tint;   // which channels dominate there: r, g, b >= 0.5 where set
};

class Artwork : public ::testing::TestWithParam<ArtCase> {};

TEST_P(Artwork, IsOpaqueInsideClearOutsideAndAntialiased) {
  const ArtCase& c = GetParam();
  for (int size : {32, 160}) {
    const Texture t = c.make(size);
    ASSERT_EQ(t.Width(), size);
    ASSERT_EQ(t.Height(), size);
    EXPECT_EQ(t.Format(), TextureFormat::Rgba8);
    EXPECT_EQ(t.Filter(), TextureFilter::Trilinear);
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

INSTANTIATE_TEST_SUITE_P(
    Pictures, Artwork,
    ::testing::Values(ArtCase{"CircleMarker", MakeCircleMarkerTexture, {0.5f, 0.91f}, {1, 1, 1, 1}},
                      ArtCase{"Heart", MakeHeartTexture, {0.5f, 0.45f}, {1, 0, 0, 1}},
                      ArtCase{"SmallHeart", MakeSmallHeartTexture, {0.5f, 0.45f}, {1, 0, 0, 1}},
                      ArtCase{"GuideHand", MakeGuideHandTexture, {0.47f, 0.75f}, {1, 1, 1, 1}},
                      ArtCase{"Cursor", MakeCursorTexture, {0.12f, 0.6f}, {1, 1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArtworkDetail, MarkerCentreIsFaintAndTheCursorTipIsAtTheTopLeft) {
  const Texture marker = MakeCircleMarkerTexture(100);
  const float centre = marker.PixelAt(50, 50).a;
  EXPECT_GT(centre, 0.1f);
  EXPECT_LT(centre, 0.4f);
  const Texture cursor = MakeCursorTexture(64);
  EXPECT_GT(cursor.PixelAt(4, 60).a, 0.5f);   // near the top-left corner
  EXPECT_EQ(cursor.PixelAt(60, 60).a, 0.0f);  // top-right
  EXPECT_EQ(cursor.PixelAt(4, 4).a, 0.0f);    // bottom-left
}

}  // namespace
}  // namespace platform
