// Text layout: UTF-8 text set in a rectangle with word wrapping, horizontal
// and vertical alignment, and optional rich-text tags
// (<b>, <i>, <color=#RRGGBB[AA]> or <color=name>, <size=N>, with closing
// tags; anything else is drawn as it stands). Storage is reused between
// calls, so laying out text every frame does not allocate.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "platform/render/font.h"
#include "platform/render/glyph_atlas.h"

namespace platform {

enum class TextAlign : std::uint8_t { Left, Center, Right };
enum class TextVAlign : std::uint8_t { Top, Middle, Bottom };

struct TextStyle {
  float size = 24;  // pixels per em
  Color color = Color::White();
  TextAlign align = TextAlign::Left;
  TextVAlign valign = TextVAlign::Top;
  bool bold = false;
  bool richText = false;
  bool wrap = true;
  float lineSpacing = 1.0f;
};

struct TextQuad {
  Vec2 min, max;      // pixels
  Vec2 uvMin, uvMax;  // in the glyph atlas
  Color color;
  float shear = 0;  // italic: x offset of the top edge relative to the bottom
};

class TextLayout {
 public:
  /// Lays `text` out in `rect`. `bold` may be null (the regular font serves);
  /// with no font nothing is laid out.
  void Build(std::string_view text, const Rect& rect, const TextStyle& style, const Font* regular, const Font* bold,
             GlyphAtlas& atlas);

  std::span<const TextQuad> Quads() const { return quads_; }
  /// Width of the widest line and height of all lines, in pixels.
  Vec2 Size() const { return size_; }
  int LineCount() const { return static_cast<int>(lines_.size()); }

 private:
  struct Placed {
    const AtlasGlyph* glyph;
    float x, advance, size;
    Color color;
    bool italic, space;
  };
  struct Line {
    std::size_t first, end;
    float width, size;
  };
  std::vector<Placed> placed_;
  std::vector<Line> lines_;
  std::vector<TextQuad> quads_;
  Vec2 size_{0};
};

}  // namespace platform
