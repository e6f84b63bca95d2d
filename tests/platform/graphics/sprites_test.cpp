// Sprites: painted on first use in the process and shared by every library;
// a name registered again gets the new picture.
#include <gtest/gtest.h>

#include "platform/graphics/sprites.h"

namespace platform {
namespace {

TEST(Sprites, APictureIsPaintedOnceForEveryLibrary) {
  int paints = 0;
  SpriteLibrary::Register("test_square", [&paints] {
    ++paints;
    return PaintWhite(8, [](Vec2) { return true; });
  });
  SpriteLibrary first, second;
  const Texture* texture = first.Find("test_square").texture;
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(second.Find("test_square").texture, texture);
  EXPECT_EQ(first.Find("test_square").texture, texture);
  EXPECT_EQ(paints, 1);

  SpriteLibrary::Register("test_square", [] { return PaintWhite(4, [](Vec2) { return false; }); });
  const Texture* repainted = second.Find("test_square").texture;
  ASSERT_NE(repainted, nullptr);
  EXPECT_EQ(repainted->Width(), 4);
  EXPECT_EQ(texture->Width(), 8);  // still alive for whoever held it
  EXPECT_EQ(paints, 1);
}

}  // namespace
}  // namespace platform
