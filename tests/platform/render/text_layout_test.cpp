// Text layout with the system font: alignment, wrapping, rich-text tags and
// bad input.
#include "platform/render/text_layout.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Lays out short strings with real system fonts and checks the quads, line counts and sizes that
// come back. Lay builds into the one layout_ and atlas_ of the fixture and returns a reference to
// that layout, so a result is valid until the next Lay; tests copy a number out before laying
// another text. The last tests work on GlyphAtlas directly, filling small ones until they
// overflow, then resetting or growing them.
class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto regular = FindSystemFont(false);
    auto bold = FindSystemFont(true);
    // Skipping in SetUp also keeps the test body from running, so the tests can use both fonts
    // without checking them.
    if (!regular || !bold) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    regular_ = Font::Load(*regular);
    bold_ = Font::Load(*bold);
    ASSERT_TRUE(regular_ && bold_);
  }

  const TextLayout& Lay(std::string_view text, Rect rect, TextStyle style) {
    layout_.Build(text, rect, style, regular_.get(), bold_.get(), atlas_);
    return layout_;
  }

  static Vec2 Extent(const TextLayout& l, bool min) {
    // Starts far outside the rectangles used here so that the first quad replaces it; with no
    // quads this start value is returned.
    Vec2 v = min ? Vec2(1e9f) : Vec2(-1e9f);
    for (const TextQuad& q : l.Quads()) v = min ? glm::min(v, q.min) : glm::max(v, q.max);
    return v;
  }

  std::shared_ptr<Font> regular_, bold_;
  GlyphAtlas atlas_;
  TextLayout layout_;
};

TEST_F(TextLayoutTest, AlignsWithinTheRectangle) {
  const Rect rect{100, 100, 300, 100};
  TextStyle style;
  style.size = 30;
  struct Case {
    TextAlign h;
    TextVAlign v;
  };
  for (Case c : {Case{TextAlign::Left, TextVAlign::Top}, Case{TextAlign::Center, TextVAlign::Middle},
                 Case{TextAlign::Right, TextVAlign::Bottom}}) {
    style.align = c.h;
    style.valign = c.v;
    const TextLayout& l = Lay("2588", rect, style);
    ASSERT_EQ(l.Quads().size(), 4u);
    // Glyph quads carry the distance field's padding around the ink.
    const float pad = GlyphAtlas::kPadding * style.size / GlyphAtlas::kBaseSize;
    const Vec2 lo = Extent(l, true) + pad, hi = Extent(l, false) - pad;
    EXPECT_GE(lo.x, rect.x - 1);
    EXPECT_LE(hi.x, rect.x + rect.width + 1);
    EXPECT_GE(lo.y, rect.y - 1);
    EXPECT_LE(hi.y, rect.y + rect.height + 1);
    const float mid = (lo.x + hi.x) / 2;
    if (c.h == TextAlign::Left) {
      EXPECT_LT(lo.x, rect.x + 6);
    } else if (c.h == TextAlign::Center) {
      EXPECT_NEAR(mid, rect.Center().x, 3);
    } else {
      EXPECT_GT(hi.x, rect.x + rect.width - 6);
    }
    if (c.v == TextVAlign::Top) {
      // y grows upward, so text at the top has its highest point near y + height.
      EXPECT_GT(hi.y, rect.y + rect.height - 12);
    } else if (c.v == TextVAlign::Middle) {
      EXPECT_NEAR((lo.y + hi.y) / 2, rect.Center().y, 4);
    } else {
      EXPECT_LT(lo.y, rect.y + 12);
    }
  }
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksLongWords) {
  TextStyle style;
  style.size = 20;
  EXPECT_EQ(Lay("level complete", {0, 0, 1000, 100}, style).LineCount(), 1);
  // At size 20 the two words do not fit side by side in 120 units, so the space becomes the break.
  EXPECT_EQ(Lay("level complete", {0, 0, 120, 100}, style).LineCount(), 2);
  EXPECT_EQ(Lay("level\ncomplete", {0, 0, 1000, 100}, style).LineCount(), 2);
  style.wrap = false;
  EXPECT_EQ(Lay("level complete", {0, 0, 120, 100}, style).LineCount(), 1);
  style.wrap = true;
  // A word wider than the rectangle is split rather than lost.
  const TextLayout& l = Lay("WWWWWWWW", {0, 0, 60, 100}, style);
  EXPECT_GT(l.LineCount(), 1);
  EXPECT_EQ(l.Quads().size(), 8u);
  EXPECT_LE(l.Size().x, 60.5f);
}

TEST_F(TextLayoutTest, RichTextTagsChangeColourSizeAndWeight) {
  TextStyle style;
  style.size = 24;
  style.richText = true;
  style.color = Color::White();
  const TextLayout& l = Lay("<color=#FF0000>12</color>3", {0, 0, 500, 100}, style);
  ASSERT_EQ(l.Quads().size(), 3u);
  EXPECT_EQ(l.Quads()[0].color, Color(1, 0, 0, 1));
  EXPECT_EQ(l.Quads()[1].color, Color(1, 0, 0, 1));
  EXPECT_EQ(l.Quads()[2].color, Color::White());

  // Kept as a number because the next Lay overwrites the layout it came from.
  const float plainHeight = Lay("8", {0, 0, 500, 100}, style).Size().y;
  EXPECT_NEAR(Lay("<size=48>8</size>", {0, 0, 500, 100}, style).Size().y, plainHeight * 2, 0.5f);
  const float plainWidth = Lay("WWW", {0, 0, 500, 100}, style).Size().x;
  EXPECT_GT(Lay("<b>WWW</b>", {0, 0, 500, 100}, style).Size().x, plainWidth);
  EXPECT_NE(Lay("<i>W</i>", {0, 0, 500, 100}, style).Quads()[0].shear, 0.0f);
  // The last two hex digits are alpha: 80 is 128 of 255. The tag is not closed and still colours
  // what follows it.
  EXPECT_EQ(Lay("<color=#80ff0080>x", {0, 0, 500, 100}, style).Quads()[0].color.a, 128 / 255.0f);

  // Tags we do not know, and any tag when rich text is off, are drawn as text.
  EXPECT_EQ(Lay("<x>1", {0, 0, 500, 100}, style).Quads().size(), 4u);
  // The tag's 16 characters and the 1 after it are each drawn: 17 quads.
  EXPECT_EQ(Lay("<color=nonsense>1", {0, 0, 500, 100}, style).Quads().size(), 17u);
  style.richText = false;
  EXPECT_EQ(Lay("<b>1</b>", {0, 0, 500, 100}, style).Quads().size(), 8u);
}

TEST_F(TextLayoutTest, BadInputLaysOutNothingOrReplacementGlyphs) {
  TextStyle style;
  for (float size : {0.0f, -4.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    style.size = size;
    EXPECT_TRUE(Lay("12", {0, 0, 100, 100}, style).Quads().empty()) << size;
  }
  style.size = 20;
  // Truncated and stray UTF-8 bytes each become one replacement glyph.
  EXPECT_EQ(Lay("a\xC3", {0, 0, 100, 100}, style).Quads().size(), 2u);
  EXPECT_EQ(Lay("\x80\xFF", {0, 0, 100, 100}, style).Quads().size(), 2u);
  // The same C3 lead byte followed by a valid continuation byte makes one character, so two bytes
  // give one quad.
  EXPECT_EQ(Lay("\xC3\xA9", {0, 0, 100, 100}, style).Quads().size(), 1u);  // é
  layout_.Build("12", {0, 0, 100, 100}, style, nullptr, nullptr, atlas_);
  EXPECT_TRUE(layout_.Quads().empty());
}

TEST_F(TextLayoutTest, GlyphsAreBakedOnceAndTheAtlasReportsWhenFull) {
  TextStyle style;
  Lay("0123456789", {0, 0, 500, 100}, style);
  const std::size_t baked = atlas_.GlyphCount();
  // The same ten digits in another order need no new glyphs, so the count stays.
  Lay("9876543210", {0, 0, 500, 100}, style);
  EXPECT_EQ(atlas_.GlyphCount(), baked);

  GlyphAtlas tiny(64);  // room for a few glyphs only
  layout_.Build("ABCDEFGHIJKLMNOP", {0, 0, 2000, 100}, style, regular_.get(), nullptr, tiny);
  EXPECT_TRUE(tiny.Overflowed());
  // Letters without room in the atlas get no quad, so fewer than 16 come back.
  EXPECT_LT(layout_.Quads().size(), 16u);
  tiny.Reset();
  EXPECT_FALSE(tiny.Overflowed());
  EXPECT_EQ(tiny.GlyphCount(), 0u);
}

// A glyph's texture coordinates, in texels of the atlas as it is now.
glm::ivec4 Texels(const GlyphAtlas& atlas, const AtlasGlyph& g) {
  // Texture coordinates are fractions of the atlas size and change when it grows; in texels the
  // place can be compared.
  const Vec2 size(atlas.texture().Width(), atlas.texture().Height());
  const Vec2 min = glm::round(g.uvMin * size), max = glm::round(g.uvMax * size);
  return {min.x, min.y, max.x, max.y};
}

TEST_F(TextLayoutTest, AFullAtlasGrowsTallerKeepingItsGlyphsWhereTheyAre) {
  GlyphAtlas atlas(256);
  EXPECT_EQ(atlas.texture().Height(), 64);  // a quarter as tall as wide
  const int a = regular_->GlyphIndex('A');
  const AtlasGlyph first = *atlas.Get(*regular_, a);
  const glm::ivec4 texels = Texels(atlas, first);
  std::vector<std::uint8_t> before(atlas.texture().Pixels());

  // glyph is advanced even for the letter that overflows, so 'B' + glyph - 1 names the one that
  // found no room.
  int glyph = 0;
  while (!atlas.Overflowed()) atlas.Get(*regular_, regular_->GlyphIndex(U'B' + glyph++));
  const std::size_t baked = atlas.GlyphCount();
  ASSERT_TRUE(atlas.Grow());
  EXPECT_FALSE(atlas.Overflowed());
  EXPECT_EQ(atlas.texture().Height(), 128);
  EXPECT_EQ(atlas.GlyphCount(), baked);
  const AtlasGlyph* same = atlas.Get(*regular_, a);
  EXPECT_EQ(Texels(atlas, *same), texels);
  // The width stays 256, so row y starts at y * 256 in both the old and the new pixels.
  for (int y = texels.y; y < texels.w; ++y)
    for (int x = texels.x; x < texels.z; ++x)
      ASSERT_EQ(atlas.texture().Pixels()[std::size_t(y) * 256 + x], before[std::size_t(y) * 256 + x]) << x << "," << y;
  // The glyph that did not fit finds room now.
  EXPECT_NE(atlas.Get(*regular_, regular_->GlyphIndex(U'B' + glyph - 1)), nullptr);

  // From 128 the height doubles to 256, where Grow returns false and ends the loop.
  while (atlas.Grow()) {
  }
  EXPECT_EQ(atlas.texture().Height(), 256);  // square at most
}

}  // namespace
}  // namespace platform
