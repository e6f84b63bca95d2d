// TrueType fonts read with stb_truetype, and the search for the text font at
// run time (through fontconfig).
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

class Font {
 public:
  /// Null on failure, with the reason in `error`.
  static std::shared_ptr<Font> Load(const std::filesystem::path& path, std::string* error = nullptr);
  static std::shared_ptr<Font> FromBytes(std::vector<unsigned char> bytes, std::string name,
                                         std::string* error = nullptr);
  ~Font();

  const std::string& Name() const { return name_; }
  /// Unique per loaded font; keys its glyphs in atlases.
  std::uint32_t Id() const { return id_; }

  /// 0 when the font has no glyph for the code point.
  int GlyphIndex(char32_t codePoint) const;
  /// Pixels per font unit for a font size in pixels per em.
  float Scale(float pixelSize) const;
  // Metrics in font units.
  int Ascent() const { return ascent_; }
  int Descent() const { return descent_; }  // negative
  int LineGap() const { return lineGap_; }
  int Advance(int glyph) const;
  int Kerning(int glyph, int nextGlyph) const;

  /// Signed distance field of a glyph: one byte per pixel, rows top down,
  /// 128 on the outline. Empty for glyphs without an outline (space).
  struct Sdf {
    int width = 0, height = 0;
    int xOffset = 0, yOffset = 0;  // top-left corner from the pen, y down, in pixels
    std::vector<unsigned char> pixels;
  };
  Sdf RenderSdf(int glyph, float pixelSize, int padding) const;

 private:
  struct Impl;
  Font();
  bool Init(std::span<const unsigned char> bytes, std::string name, std::string* error);
  std::unique_ptr<Impl> impl_;
  std::string name_;
  std::uint32_t id_ = 0;
  int ascent_ = 0, descent_ = 0, lineGap_ = 0;
  std::array<int, 128> asciiGlyphs_{};
};

/// The file of the text font, regular or bold: DejaVu Sans (fonts-dejavu-core)
/// in the folder named by POSEGAME_FONT_DIR, else fontconfig's match for
/// DejaVu Sans when it is a TrueType file (or its match remembered from an
/// earlier run, see RememberFontMatchesIn), else the DejaVu files in the
/// system's font folders. None, with `missing` set to a line naming what was
/// looked for and where, when there is no such file.
std::optional<std::filesystem::path> FindSystemFont(bool bold, std::string* missing = nullptr);

/// Keeps fontconfig's matches in `file` from one run to the next: a start
/// that finds the files it names there takes them without opening
/// fontconfig, whose first question reads the system's whole font
/// configuration (some milliseconds of the cores the window's start needs);
/// RefreshRememberedFontMatches asks it later. An empty path keeps nothing
/// (the default). Set before the fonts are first looked for (setting it
/// again has them looked for again).
void RememberFontMatchesIn(std::filesystem::path file);

/// When this run's fonts came from the remembered matches: asks fontconfig
/// again and keeps what it answers for the next run. For after the start-up,
/// on any thread.
void RefreshRememberedFontMatches();

/// The text font FindSystemFont names, regular or bold, read once per process
/// and shared by every renderer; null, with the reason in `error`, when there
/// is none or it cannot be read.
std::shared_ptr<Font> SystemTextFont(bool bold, std::string* error = nullptr);

}  // namespace platform
