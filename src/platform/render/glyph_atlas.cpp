// Shelf packing of glyph distance fields into one texture.
#include "platform/render/glyph_atlas.h"

#include <algorithm>
#include <cstring>

namespace platform {

// The height starts at a quarter of the width but at least one row: the default 1024 gives 1024 by
// 256, which Grow can take to 512 and then 1024.
GlyphAtlas::GlyphAtlas(int size)
    : texture_(size, std::max(size / 4, 1), {}, TextureFormat::R8, TextureFilter::Linear) {}

GlyphAtlas& GlyphAtlas::ForProcess() {
  static GlyphAtlas atlas;
  return atlas;
}

bool GlyphAtlas::Grow() {
  const int width = texture_.Width(), height = texture_.Height();
  if (height >= width) return false;
  const int grown = std::min(height * 2, width);
  // Rows count from the bottom, so the glyphs keep their texels.
  std::vector<std::uint8_t> pixels = std::move(texture_.MutablePixels());
  // The added rows come after the old ones, so they lie above them. Zero is far outside an
  // outline, so unused texels draw nothing.
  pixels.resize(static_cast<std::size_t>(width) * grown, 0);
  texture_ = Texture(width, grown, std::move(pixels), TextureFormat::R8, TextureFilter::Linear);
  // A v coordinate is a row divided by the height, so it shrinks as the height grows: row 128 has
  // v 0.5 at height 256 and 0.25 at 512.
  const float scale = static_cast<float>(height) / static_cast<float>(grown);
  for (auto& [key, g] : glyphs_) {
    g.uvMin.y *= scale;
    g.uvMax.y *= scale;
  }
  overflowed_ = false;
  return true;
}

// Pointers handed out by Get dangle after this, and each glyph is baked again when next asked for.
void GlyphAtlas::Reset() {
  glyphs_.clear();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  overflowed_ = false;
  std::fill(texture_.MutablePixels().begin(), texture_.MutablePixels().end(), std::uint8_t{0});
  texture_.MarkChanged();
}

const AtlasGlyph* GlyphAtlas::Get(const Font& font, int glyph) {
  // The font's id fills the high 32 bits and the glyph index the low ones, so equal indices in two
  // fonts stay apart.
  const std::uint64_t key = (static_cast<std::uint64_t>(font.Id()) << 32) | static_cast<std::uint32_t>(glyph);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
  // Glyphs already baked are still found above; new ones are refused before the costly RenderSdf
  // until Grow or Reset.
  if (overflowed_) return nullptr;

  const Font::Sdf sdf = font.RenderSdf(glyph, kBaseSize, kPadding);
  AtlasGlyph g;
  if (sdf.width > 0 && sdf.height > 0) {
    const int size = texture_.Width(), height = texture_.Height();
    constexpr int kGap = 1;  // keeps linear filtering from bleeding between glyphs
    if (sdf.width + kGap > size) {
      overflowed_ = true;
      return nullptr;
    }
    // A glyph that does not fit leaves the shelves as they were, for a taller atlas.
    int x = shelfX_, y = shelfY_, shelf = shelfHeight_;
    // At width 1024, a glyph 30 wide at x 1000 needs 1031 columns, so it opens a new shelf above
    // the tallest glyph of this one.
    if (x + sdf.width + kGap > size) {
      x = 0;
      y += shelf + kGap;
      shelf = 0;
    }
    if (y + sdf.height + kGap > height) {
      overflowed_ = true;
      return nullptr;
    }
    shelfY_ = y;
    // Atlas rows run bottom up, distance field rows top down.
    auto& pixels = texture_.MutablePixels();
    for (int row = 0; row < sdf.height; ++row) {
      // With y 10 and a height of 20, field row 0 lands in atlas row 29 and row 19 in row 10.
      const int atlasRow = y + sdf.height - 1 - row;
      std::memcpy(&pixels[static_cast<std::size_t>(atlasRow) * size + x],
                  &sdf.pixels[static_cast<std::size_t>(row) * sdf.width], sdf.width);
    }
    texture_.MarkChanged(y, sdf.height);
    shelfX_ = x + sdf.width + kGap;
    shelfHeight_ = std::max(shelf, sdf.height);

    const Vec2 inv(1.0f / static_cast<float>(size), 1.0f / static_cast<float>(height));
    g.uvMin = Vec2(x, y) * inv;
    g.uvMax = Vec2(x + sdf.width, y + sdf.height) * inv;
    // The offset counts down and the quad up: yOffset -30 with height 40 spans -10 to 30.
    g.quadMin = Vec2(sdf.xOffset, -(sdf.yOffset + sdf.height));
    g.quadMax = Vec2(sdf.xOffset + sdf.width, -sdf.yOffset);
    g.empty = false;
  }
  // Glyphs without an outline are stored too, so they are rendered once. Map entries keep their
  // address when others are added, so returned pointers last until Reset.
  return &glyphs_.emplace(key, g).first->second;
}

}  // namespace platform
