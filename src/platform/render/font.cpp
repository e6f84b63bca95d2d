// Font files, glyph metrics and signed distance fields through stb_truetype.
#include "platform/render/font.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <system_error>

#include "platform/base/mapped_file.h"
#include "platform/render/stb.h"

namespace platform {

// Owns the font data for the life of the Font. `info` points into that data instead of copying it,
// so whichever of `file` or `bytes` was filled must stay unchanged while glyphs are read.
struct Font::Impl {
  // The font file mapped (only the tables and glyphs in use become
  // resident), or bytes handed over by the caller.
  MappedFile file;
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::filesystem::path& path, std::string* error) {
  std::string why;
  MappedFile file = MappedFile::Open(path, &why);
  if (!why.empty()) {
    if (error) *error = "cannot read font file " + why;
    return nullptr;
  }
  std::shared_ptr<Font> font(new Font());
  // Moved to its final owner before Init, because Init leaves pointers to the data in `info`.
  font->impl_->file = std::move(file);
  if (!font->Init(font->impl_->file.bytes(), path.filename().string(), error)) return nullptr;
  return font;
}

std::shared_ptr<Font> Font::FromBytes(std::vector<unsigned char> bytes, std::string name, std::string* error) {
  std::shared_ptr<Font> font(new Font());
  font->impl_->bytes = std::move(bytes);
  if (!font->Init(font->impl_->bytes, std::move(name), error)) return nullptr;
  return font;
}

bool Font::Init(std::span<const unsigned char> bytes, std::string name, std::string* error) {
  static std::atomic<std::uint32_t> nextId{1};
  // Empty data never reaches stb_truetype; index 0 picks the first font of a collection.
  const int offset = bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(bytes.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&impl_->info, bytes.data(), offset)) {
    if (error) *error = "not a TrueType font: " + name;
    return false;
  }
  name_ = std::move(name);
  // Ids are taken only after the data parses, start at 1 and are atomic, so fonts loaded on
  // different threads get different ones.
  id_ = nextId++;
  stbtt_GetFontVMetrics(&impl_->info, &ascent_, &descent_, &lineGap_);
  for (int c = 0; c < 128; ++c) asciiGlyphs_[c] = stbtt_FindGlyphIndex(&impl_->info, c);
  return true;
}

// Shares one Font per path for the rest of the program.
std::shared_ptr<Font> SystemTextFont(bool bold, std::string* error) {
  static std::mutex mutex;
  static std::map<std::filesystem::path, std::shared_ptr<Font>> loaded;
  std::string why;
  const std::optional<std::filesystem::path> path = FindSystemFont(bold, &why);
  if (!path) {
    if (error) *error = why;
    return nullptr;
  }
  std::lock_guard lock(mutex);
  // The lock is held during loading so that two callers cannot load the same file twice. A failed
  // load leaves a null entry, which the next call tries again.
  std::shared_ptr<Font>& font = loaded[*path];
  if (!font) font = Font::Load(*path, error);
  return font;
}

int Font::GlyphIndex(char32_t codePoint) const {
  if (codePoint < 128) return asciiGlyphs_[codePoint];
  return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codePoint));
}

float Font::Scale(float pixelSize) const { return stbtt_ScaleForMappingEmToPixels(&impl_->info, pixelSize); }

// In unscaled font units, like Kerning; multiply by Scale to get pixels.
int Font::Advance(int glyph) const {
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&impl_->info, glyph, &advance, &bearing);
  return advance;
}

int Font::Kerning(int glyph, int nextGlyph) const { return stbtt_GetGlyphKernAdvance(&impl_->info, glyph, nextGlyph); }

Font::Sdf Font::RenderSdf(int glyph, float pixelSize, int padding) const {
  // The outline has value 128 and inside is higher. With padding 4, distScale is 32, so 2 pixels
  // inside gives 192 and 4 pixels outside gives 0. Padding must be positive, as it divides.
  Sdf sdf;
  // Distances span `padding` pixels on either side of the outline.
  const float distScale = 128.0f / static_cast<float>(padding);
  unsigned char* pixels = stbtt_GetGlyphSDF(&impl_->info, Scale(pixelSize), glyph, padding, 128, distScale, &sdf.width,
                                            &sdf.height, &sdf.xOffset, &sdf.yOffset);
  // Glyphs without an outline, such as a space, give an empty Sdf.
  if (!pixels) return {};
  sdf.pixels.assign(pixels, pixels + static_cast<std::size_t>(sdf.width) * sdf.height);
  // stb_truetype allocated the bitmap, so it is released through its own function once copied.
  stbtt_FreeSDF(pixels, nullptr);
  return sdf;
}

}  // namespace platform
