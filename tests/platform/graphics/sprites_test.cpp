// Sprites: painted on first use in the process (or ahead, on another thread)
// and shared by every library, at the size they are shown; a name registered
// again gets the new picture.
#include <gtest/gtest.h>

#include <atomic>

#include "platform/graphics/sprites.h"

namespace platform {
namespace {

TEST(Sprites, APictureIsPaintedOnceForEveryLibrary) {
  int paints = 0;
  SpriteLibrary::Register("test_square", 8, [&paints](int size) {
    ++paints;
    return PaintWhite(size, [](Vec2) { return true; });
  });
  SpriteLibrary first, second;
  const Texture* texture = first.Find("test_square").texture;
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(second.Find("test_square").texture, texture);
  EXPECT_EQ(first.Find("test_square").texture, texture);
  EXPECT_EQ(paints, 1);

  SpriteLibrary::Register("test_square", 4, [](int size) { return PaintWhite(size, [](Vec2) { return false; }); });
  const Texture* repainted = second.Find("test_square").texture;
  ASSERT_NE(repainted, nullptr);
  EXPECT_EQ(repainted->Width(), 4);
  EXPECT_EQ(texture->Width(), 8);  // still alive for whoever held it
  EXPECT_EQ(paints, 1);
}

TEST(Sprites, APictureIsPaintedAtTheSizeItIsShownAndAgainLargerWhenShownLarger) {
  std::vector<int> paints;
  SpriteLibrary::Register("test_disc", 256, [&paints](int size) {
    paints.push_back(size);
    return PaintWhite(size, [](Vec2 p) { return glm::length(p - Vec2(0.5f)) < 0.5f; });
  });
  SpriteLibrary sprites;
  const Texture* texture = sprites.Find("test_disc", {75, 60}).texture;
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->Width(), 96);                                      // the next step
  EXPECT_EQ(sprites.Find("test_disc", {30, 30}).texture->Width(), 96);  // never painted smaller again
  // Shown larger: painted again into the same texture, which whoever holds it then draws.
  EXPECT_EQ(sprites.Find("test_disc", {130, 10}).texture, texture);
  EXPECT_EQ(texture->Width(), 192);
  EXPECT_EQ(texture->PixelAt(96, 96).a, 1.0f);
  EXPECT_EQ(sprites.Find("test_disc", {2000, 2000}).texture->Width(), 256);  // its largest
  EXPECT_EQ(paints, (std::vector<int>{96, 192, 256}));
}

TEST(Sprites, APicturePaintedAheadIsTheOneFoundAtItsSizeAndIsPaintedOnce) {
  std::atomic<int> paints{0};
  SpriteLibrary::Register("test_ahead", 256, [&paints](int size) {
    ++paints;
    return PaintWhite(size, [](Vec2 p) { return p.x < 0.5f; });
  });
  SpriteLibrary::PaintAhead("test_ahead", {60, 60});
  SpriteLibrary::PaintAhead("test_ahead", {60, 60});  // already being painted
  SpriteLibrary::PaintAhead("test_no_such_sprite", {60, 60});
  SpriteLibrary library;
  const Texture* texture = library.Find("test_ahead", {60, 60}).texture;
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->Width(), 64);
  EXPECT_EQ(texture->PixelAt(4, 32).a, 1.0f);
  EXPECT_EQ(texture->PixelAt(60, 32).a, 0.0f);
  SpriteLibrary::PaintAhead("test_ahead", {30, 30});  // that large already: nothing to paint
  EXPECT_EQ(library.Find("test_ahead", {30, 30}).texture, texture);
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(library.Find("test_no_such_sprite").texture, nullptr);

  // Painted ahead smaller than a Find asks for: painted again at that size.
  SpriteLibrary::PaintAhead("test_ahead", {100, 100});
  EXPECT_EQ(library.Find("test_ahead", {200, 200}).texture->Width(), 256);
  EXPECT_EQ(paints, 3);

  // A name registered again while its old picture is painted ahead gets the new one.
  SpriteLibrary::Register("test_ahead", 8, [](int size) { return PaintWhite(size, [](Vec2) { return true; }); });
  SpriteLibrary::PaintAhead("test_ahead", {8, 8});
  SpriteLibrary::Register("test_ahead", 4, [](int size) { return PaintWhite(size, [](Vec2) { return true; }); });
  EXPECT_EQ(library.Find("test_ahead").texture->Width(), 4);
}

TEST(Sprites, PaintedSizes) {
  struct Case {
    SpriteLibrary::Shown shown;
    bool nineSlice;
    int largest, size;
  };
  const Case cases[] = {
      {{0, 0}, false, 128, 128},   // nothing said: the whole design
      {{-3, 0}, false, 128, 128},  // nor a size of no pixels
      {{3, 2}, false, 128, 16},    // the smallest painted
      {{64, 64}, false, 128, 64},  // a power of two stays
      {{48, 48}, false, 128, 48},  // and so does the step between two
      {{65, 10}, false, 512, 96},  // the longer side, rounded up
      {{97, 10}, false, 512, 128},       {{300, 20}, false, 512, 384},
      {{300, 400, 30}, true, 128, 64},    // nine parts: by the corners
      {{300, 400, 200}, true, 128, 128},  // at most the largest
      {{10, 10}, false, 100, 16},         // a design of any size
      {{90, 10}, false, 100, 96},        {{99, 10}, false, 100, 100},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SpriteLibrary::PaintedSize(c.shown, c.nineSlice, c.largest), c.size)
        << c.shown.width << " x " << c.shown.height << " corner " << c.shown.corner;
}

}  // namespace
}  // namespace platform
