// Font files, glyph metrics and signed distance fields through stb_truetype.
#include "platform/render/font.h"

#include <atomic>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include <fontconfig/fontconfig.h>

#include "platform/base/read_file.h"
#include "platform/render/stb.h"

namespace platform {

struct Font::Impl {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::filesystem::path& path, std::string* error) {
  FileRead read = ReadFile(path);
  if (!read.ok()) {
    if (error) *error = "cannot read font file " + read.error;
    return nullptr;
  }
  std::vector<unsigned char> data(read.bytes.begin(), read.bytes.end());
  return FromBytes(std::move(data), path.filename().string(), error);
}

std::shared_ptr<Font> Font::FromBytes(std::vector<unsigned char> bytes, std::string name, std::string* error) {
  static std::atomic<std::uint32_t> nextId{1};
  std::shared_ptr<Font> font(new Font());
  font->impl_->bytes = std::move(bytes);
  const unsigned char* data = font->impl_->bytes.data();
  const int offset = font->impl_->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(data, 0);
  if (offset < 0 || !stbtt_InitFont(&font->impl_->info, data, offset)) {
    if (error) *error = "not a TrueType font: " + name;
    return nullptr;
  }
  font->name_ = std::move(name);
  font->id_ = nextId++;
  stbtt_GetFontVMetrics(&font->impl_->info, &font->ascent_, &font->descent_, &font->lineGap_);
  for (int c = 0; c < 128; ++c) font->asciiGlyphs_[c] = stbtt_FindGlyphIndex(&font->impl_->info, c);
  return font;
}

int Font::GlyphIndex(char32_t codePoint) const {
  if (codePoint < 128) return asciiGlyphs_[codePoint];
  return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codePoint));
}

float Font::Scale(float pixelSize) const { return stbtt_ScaleForMappingEmToPixels(&impl_->info, pixelSize); }

int Font::Advance(int glyph) const {
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&impl_->info, glyph, &advance, &bearing);
  return advance;
}

int Font::Kerning(int glyph, int nextGlyph) const {
  return stbtt_GetGlyphKernAdvance(&impl_->info, glyph, nextGlyph);
}

Font::Sdf Font::RenderSdf(int glyph, float pixelSize, int padding) const {
  Sdf sdf;
  // Distances span `padding` pixels on either side of the outline.
  const float distScale = 128.0f / static_cast<float>(padding);
  unsigned char* pixels = stbtt_GetGlyphSDF(&impl_->info, Scale(pixelSize), glyph, padding, 128, distScale,
                                            &sdf.width, &sdf.height, &sdf.xOffset, &sdf.yOffset);
  if (!pixels) return {};
  sdf.pixels.assign(pixels, pixels + static_cast<std::size_t>(sdf.width) * sdf.height);
  stbtt_FreeSDF(pixels, nullptr);
  return sdf;
}

namespace {

/// Fontconfig's choice for DejaVu Sans, or the family the system's settings
/// put in its place, when that is a TrueType file stb_truetype can read.
std::optional<std::filesystem::path> FontconfigMatch(bool bold) {
  if (!FcInit()) return std::nullopt;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans"));
  if (!pattern) return std::nullopt;
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return std::nullopt;
  std::optional<std::filesystem::path> path;
  FcChar8* file = nullptr;
  FcChar8* format = nullptr;
  int index = 0;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
      FcPatternGetString(match, FC_FONTFORMAT, 0, &format) == FcResultMatch &&
      std::strcmp(reinterpret_cast<const char*>(format), "TrueType") == 0 &&
      (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch || index == 0)) {
    path = reinterpret_cast<const char*>(file);
  }
  FcPatternDestroy(match);
  std::error_code ec;
  if (path && !std::filesystem::is_regular_file(*path, ec)) path.reset();
  return path;
}

}  // namespace

std::optional<std::filesystem::path> FindSystemFont(bool bold, std::string* missing) {
  const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  std::error_code ec;
  const char* dir = std::getenv("POSEGAME_FONT_DIR");
  if (dir && *dir && std::filesystem::is_regular_file(std::filesystem::path(dir) / file, ec))
    return std::filesystem::path(dir) / file;
  if (auto match = FontconfigMatch(bold)) return match;
  // Without fontconfig's help: the DejaVu package's folders on Debian and
  // other distributions, then anywhere under the font roots.
  const std::vector<std::filesystem::path> roots = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF",
                                                    "/usr/share/fonts/dejavu"};
  for (const auto& root : roots) {
    if (std::filesystem::is_regular_file(root / file, ec)) return root / file;
  }
  for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
    std::filesystem::recursive_directory_iterator it(root, std::filesystem::directory_options::skip_permission_denied,
                                                     ec);
    for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (it->path().filename() == file) return it->path();
    }
    ec.clear();
  }
  if (missing) {
    *missing = std::string("no ") + (bold ? "bold" : "regular") +
               " font for the text: fontconfig has no TrueType match for DejaVu Sans and " + file +
               " is nowhere under /usr/share/fonts or /usr/local/share/fonts" +
               (dir && *dir ? std::string(" nor in ") + dir + " (POSEGAME_FONT_DIR)" : std::string()) +
               "; install the package fonts-dejavu-core or set POSEGAME_FONT_DIR to a folder that holds " + file;
  }
  return std::nullopt;
}

}  // namespace platform
