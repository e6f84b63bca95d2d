// A texture of glyph distance fields baked on first use, shared by all fonts.
// Glyphs are baked once at a base size; the distance field keeps edges sharp
// when the text is drawn at any other size. Renderers share one atlas per
// process (ForProcess), so a glyph is baked once however many renderers the
// process makes; each renderer uploads the texture for itself. The atlas
// starts a quarter as tall as it is wide (a game's menus and levels fill a
// few shelves of it) and doubles its height when it fills up, up to square.
// It grows between frames only, as a glyph's texture coordinates change with
// the height and a frame's quads hold them.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/base/math.h"
#include "platform/render/font.h"
#include "platform/render/texture.h"

namespace platform {

struct AtlasGlyph {
  Vec2 uvMin{0}, uvMax{0};
  // Quad corners from the pen position on the baseline, y up, in pixels at
  // the base size; empty for glyphs without an outline.
  Vec2 quadMin{0}, quadMax{0};
  bool empty = true;
};

class GlyphAtlas {
 public:
  static constexpr float kBaseSize = 48.0f;
  static constexpr int kPadding = 6;

  /// `size` texels wide, and as tall at most.
  explicit GlyphAtlas(int size = 1024);
  /// The process's atlas, for the thread that renders.
  static GlyphAtlas& ForProcess();

  /// The glyph, baked on first use; nullptr when the atlas has no room left.
  const AtlasGlyph* Get(const Font& font, int glyph);
  /// A glyph found no room since the last Grow or Reset.
  bool Overflowed() const { return overflowed_; }
  /// Doubles the height, keeping every glyph (their texture coordinates
  /// change); false when the atlas is square already.
  bool Grow();
  /// Forgets every glyph (after the atlas filled up at its largest).
  void Reset();

  const Texture& texture() const { return texture_; }
  std::size_t GlyphCount() const { return glyphs_.size(); }

 private:
  Texture texture_;
  std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  bool overflowed_ = false;
};

}  // namespace platform
