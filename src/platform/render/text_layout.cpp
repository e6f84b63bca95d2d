// UTF-8 decoding, rich-text tags, line breaking and alignment.
#include "platform/render/text_layout.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/base/number_chars.h"

namespace platform {
namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);
constexpr int kStackDepth = 8;

// Decodes one code point at `i` and advances it; malformed bytes become U+FFFD.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  // Bytes are read as unsigned because a plain char may be signed, and the shifts and comparisons
  // below need values from 0 to 255.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b0 = byte(i);
  int length = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
  // Length 0 means a stray continuation byte or an impossible lead byte. The second test catches a
  // sequence cut off by the end of the text, so the loop below never reads past it.
  if (length == 0 || i + length > s.size()) {
    ++i;
    return 0xFFFD;
  }
  // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
  // The bytes C3 A9 give 3, then (3 << 6) | 0x29 = U+00E9.
  char32_t cp = length == 1 ? b0 : b0 & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    const unsigned char b = byte(i + k);
    if ((b & 0xC0) != 0x80) {
      // Skips the lead byte alone, so the bytes after it are decoded afresh: E2 41 42 yields
      // U+FFFD, then 'A' and 'B'.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += length;
  return cp;
}

bool ParseHexColor(std::string_view hex, Color& out) {
  if (hex.size() != 6 && hex.size() != 8) return false;
  unsigned value = 0;
  auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
  // Requiring the parse to reach the end refuses a value such as "12345G", which from_chars would
  // otherwise accept up to the G.
  if (ec != std::errc() || end != hex.data() + hex.size()) return false;
  // Six digits get full alpha appended, so both forms unpack alike: FF8000 becomes FF8000FF.
  if (hex.size() == 6) value = (value << 8) | 0xFF;
  out = {((value >> 24) & 0xFF) / 255.0f, ((value >> 16) & 0xFF) / 255.0f, ((value >> 8) & 0xFF) / 255.0f,
         (value & 0xFF) / 255.0f};
  return true;
}

bool ParseColor(std::string_view text, Color& out) {
  // The minimum of two characters stops a lone quote from counting as both the opening and the
  // closing one.
  if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front()) {
    text = text.substr(1, text.size() - 2);
  }
  if (!text.empty() && text.front() == '#') return ParseHexColor(text.substr(1), out);
  struct Named {
    std::string_view name;
    Color color;
  };
  static constexpr Named kNames[] = {
      {"black", {0, 0, 0, 1}},      {"white", {1, 1, 1, 1}},         {"red", {1, 0, 0, 1}},
      {"green", {0, 0.5f, 0, 1}},   {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
      {"orange", {1, 0.65f, 0, 1}}, {"purple", {0.5f, 0, 0.5f, 1}},  {"cyan", {0, 1, 1, 1}},
      {"magenta", {1, 0, 1, 1}},    {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
  };
  for (const Named& n : kNames) {
    // Names match exactly, case included; with "Red" the parse fails and the tag is drawn as text.
    if (n.name == text) {
      out = n.color;
      return true;
    }
  }
  return false;
}

bool ParseSize(std::string_view text, float& out) {
  if (text.ends_with("px")) text.remove_suffix(2);
  float value = 0;
  auto [end, ec] = platform::FromChars(text.data(), text.data() + text.size(), value);
  // Written as !(value > 0) so that NaN fails too. "24px" gives 24, while "24 px" is refused for
  // the space left after the number.
  if (ec != std::errc() || end != text.data() + text.size() || !(value > 0) || !std::isfinite(value)) return false;
  out = value;
  return true;
}

// Formatting in force at the current character. Bold and italic count their open tags, so nested
// ones close correctly; colors and sizes are stacks whose top is at depth - 1, and an empty stack
// means the TextStyle value applies.
struct RichState {
  int bold = 0, italic = 0;
  Color colors[kStackDepth];
  float sizes[kStackDepth];
  int colorDepth = 0, sizeDepth = 0;
};

// Applies the tag that opens at text[i] == '<'; returns false (and leaves the
// state alone) when it is not a tag we know, so it is drawn as text.
bool ApplyTag(std::string_view text, std::size_t& i, RichState& st) {
  const std::size_t close = text.find('>', i + 1);
  // Allows at most 63 characters between the brackets, so a stray '<' is not paired with a distant
  // '>'.
  if (close == std::string_view::npos || close - i > 64) return false;
  const std::string_view tag = text.substr(i + 1, close - i - 1);
  bool known = true;
  if (tag == "b") {
    ++st.bold;
  } else if (tag == "/b") {
    // A closing tag with nothing open is still consumed, and the count stays at 0.
    st.bold = std::max(st.bold - 1, 0);
  } else if (tag == "i") {
    ++st.italic;
  } else if (tag == "/i") {
    st.italic = std::max(st.italic - 1, 0);
  } else if (tag.starts_with("color=")) {
    Color c;
    known = ParseColor(tag.substr(6), c) && st.colorDepth < kStackDepth;
    if (known) st.colors[st.colorDepth++] = c;
  } else if (tag == "/color") {
    st.colorDepth = std::max(st.colorDepth - 1, 0);
  } else if (tag.starts_with("size=")) {
    float size = 0;
    known = ParseSize(tag.substr(5), size) && st.sizeDepth < kStackDepth;
    if (known) st.sizes[st.sizeDepth++] = size;
  } else if (tag == "/size") {
    st.sizeDepth = std::max(st.sizeDepth - 1, 0);
  } else {
    known = false;
  }
  // The index moves only for a known tag; otherwise the caller decodes the '<' as an ordinary
  // character.
  if (known) i = close + 1;
  return known;
}

}  // namespace

// Works in three passes: place glyphs along x while cutting lines, add up the line heights, then
// turn each visible glyph into a quad. Vertical positions have to wait for the second pass, since
// alignment needs the total height.
void TextLayout::Build(std::string_view text, const Rect& rect, const TextStyle& style, const Font* regular,
                       const Font* bold, GlyphAtlas& atlas) {
  // Cleared before the early return below, so a call that cannot lay anything out leaves no quads
  // or size from the previous one.
  placed_.clear();
  lines_.clear();
  quads_.clear();
  size_ = Vec2(0);
  if (!regular) regular = bold;
  if (!bold) bold = regular;
  if (!regular || !(style.size > 0) || !std::isfinite(style.size)) return;

  // Line metrics per pixel of text size. They come from the regular font even for bold text, so a
  // bold word does not change the line height.
  const float unit = regular->Scale(1.0f);
  const float lineRatio = static_cast<float>(regular->Ascent() - regular->Descent() + regular->LineGap()) * unit;
  const float ascentRatio = static_cast<float>(regular->Ascent()) * unit;
  const bool wrap = style.wrap && rect.width > 0;

  RichState rich;
  std::size_t lineStart = 0, lastSpace = kNone;
  float x = 0;
  int previousGlyph = -1;
  const Font* previousFont = nullptr;
  float previousSize = 0;

  // Records placed_[lineStart, end) as a line; the caller then moves lineStart and x. Spaces add
  // no width of their own, so trailing ones do not push centered or right-aligned text aside. The
  // largest glyph sets the line's size, and emptySize serves a line without glyphs.
  const auto endLine = [&](std::size_t end, float emptySize) {
    float width = 0, size = 0;
    for (std::size_t k = lineStart; k < end; ++k) {
      if (!placed_[k].space) width = std::max(width, placed_[k].x + placed_[k].advance);
      size = std::max(size, placed_[k].size);
    }
    lines_.push_back({lineStart, end, width, size > 0 ? size : emptySize});
  };

  std::size_t i = 0;
  while (i < text.size()) {
    if (style.richText && text[i] == '<' && ApplyTag(text, i, rich)) continue;
    char32_t cp = NextCodePoint(text, i);
    const float size = rich.sizeDepth ? rich.sizes[rich.sizeDepth - 1] : style.size;
    if (cp == '\r') continue;
    if (cp == '\n') {
      endLine(placed_.size(), size);
      lineStart = placed_.size();
      lastSpace = kNone;
      x = 0;
      previousGlyph = -1;
      continue;
    }
    if (cp == '\t') cp = ' ';
    const Font* font = (style.bold || rich.bold > 0) ? bold : regular;
    const int glyph = font->GlyphIndex(cp);
    const float scale = font->Scale(size);
    // Glyph indices have meaning only within their own font, so a pair is kerned only when font
    // and size both match.
    if (previousGlyph >= 0 && previousFont == font && previousSize == size) {
      x += static_cast<float>(font->Kerning(previousGlyph, glyph)) * scale;
    }
    const float advance = static_cast<float>(font->Advance(glyph)) * scale;
    const bool space = cp == ' ';
    // A space never starts a new line but may hang past the edge. The last test lets a glyph wider
    // than the rectangle stand alone on its line instead of leaving an empty line before it.
    if (wrap && !space && x + advance > rect.width && placed_.size() > lineStart) {
      if (lastSpace != kNone && lastSpace >= lineStart) {
        // Move the word that overflows to a new line; the space stays behind.
        const std::size_t breakAt = lastSpace + 1;
        endLine(breakAt, size);
        // Example: in a width of 100 a word starts at 60, x is 95 and the next advance is 10. The
        // word's glyphs move left by 60, x becomes 35 and the new glyph lands there. If the space
        // was the last glyph placed, the shift is x itself and the line starts at 0.
        const float shift = breakAt < placed_.size() ? placed_[breakAt].x : x;
        for (std::size_t k = breakAt; k < placed_.size(); ++k) placed_[k].x -= shift;
        x -= shift;
        lineStart = breakAt;
      } else {
        // No space to break at, so the word is split before this glyph.
        endLine(placed_.size(), size);
        lineStart = placed_.size();
        x = 0;
      }
      lastSpace = kNone;
    }
    const Color color = rich.colorDepth ? rich.colors[rich.colorDepth - 1] : style.color;
    placed_.push_back({atlas.Get(*font, glyph), x, advance, size, color, rich.italic > 0, space});
    if (space) lastSpace = placed_.size() - 1;
    x += advance;
    previousGlyph = glyph;
    previousFont = font;
    previousSize = size;
  }
  // Closes the last line unconditionally: empty text counts as one line, and a final '\n' adds an
  // empty one.
  endLine(placed_.size(), rich.sizeDepth ? rich.sizes[rich.sizeDepth - 1] : style.size);

  float total = 0, widest = 0;
  for (const Line& line : lines_) {
    total += line.size * lineRatio * style.lineSpacing;
    widest = std::max(widest, line.width);
  }
  size_ = {widest, total};

  // y grows upward, so top starts at the upper edge and falls line by line. With rect.y 0, height
  // 100 and total 40, Middle gives 50 + 20 = 70 and the block fills 30 to 70.
  float top = rect.y + rect.height;
  if (style.valign == TextVAlign::Middle) top = rect.y + rect.height * 0.5f + total * 0.5f;
  if (style.valign == TextVAlign::Bottom) top = rect.y + total;
  for (const Line& line : lines_) {
    // Uses the line's largest size, so glyphs of mixed sizes share one baseline.
    const float baseline = top - line.size * ascentRatio;
    float left = rect.x;
    if (style.align == TextAlign::Center) left += (rect.width - line.width) * 0.5f;
    if (style.align == TextAlign::Right) left += rect.width - line.width;
    for (std::size_t k = line.first; k < line.end; ++k) {
      const Placed& p = placed_[k];
      if (!p.glyph || p.glyph->empty) continue;
      // Atlas quads are measured at kBaseSize; text at twice that size doubles them.
      const float s = p.size / GlyphAtlas::kBaseSize;
      TextQuad q;
      q.min = Vec2(left + p.x, baseline) + p.glyph->quadMin * s;
      q.max = Vec2(left + p.x, baseline) + p.glyph->quadMax * s;
      q.uvMin = p.glyph->uvMin;
      q.uvMax = p.glyph->uvMax;
      q.color = p.color;
      // The lean is a fifth of the quad's height: 6 pixels for one 30 pixels high.
      q.shear = p.italic ? (q.max.y - q.min.y) * 0.2f : 0.0f;
      quads_.push_back(q);
    }
    top -= line.size * lineRatio * style.lineSpacing;
  }
}

}  // namespace platform
