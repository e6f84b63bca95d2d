// The engine's artwork drawn by code: transparent around the shape, opaque
// inside, soft at the edges.
#include "platform/render/artwork.h"

#include <gtest/gtest.h>

#include "common/artwork_checks.h"

namespace platform {
namespace {

TEST(Artwork, TheCursorIsOpaqueInsideClearOutsideAndAntialiased) {
  testing_support::ExpectPaintedPicture({"Cursor", MakeCursorTexture, {0.12f, 0.6f}, {1, 1, 1, 1}});
}

TEST(ArtworkDetail, TheCursorTipIsAtTheTopLeft) {
  const Texture cursor = MakeCursorTexture(64);
  EXPECT_GT(cursor.PixelAt(4, 60).a, 0.5f);   // near the top-left corner
  EXPECT_EQ(cursor.PixelAt(60, 60).a, 0.0f);  // top-right
  EXPECT_EQ(cursor.PixelAt(4, 4).a, 0.0f);    // bottom-left
}

}  // namespace
}  // namespace platform
