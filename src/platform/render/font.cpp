// Font files, glyph metrics and signed distance fields through stb_truetype.
#include "platform/render/font.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <system_error>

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
  std::shared_ptr<Font>& font = loaded[*path];
  if (!font) font = Font::Load(*path, error);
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

int Font::Kerning(int glyph, int nextGlyph) const { return stbtt_GetGlyphKernAdvance(&impl_->info, glyph, nextGlyph); }

Font::Sdf Font::RenderSdf(int glyph, float pixelSize, int padding) const {
  Sdf sdf;
  // Distances span `padding` pixels on either side of the outline.
  const float distScale = 128.0f / static_cast<float>(padding);
  unsigned char* pixels = stbtt_GetGlyphSDF(&impl_->info, Scale(pixelSize), glyph, padding, 128, distScale, &sdf.width,
                                            &sdf.height, &sdf.xOffset, &sdf.yOffset);
  if (!pixels) return {};
  sdf.pixels.assign(pixels, pixels + static_cast<std::size_t>(sdf.width) * sdf.height);
  stbtt_FreeSDF(pixels, nullptr);
  return sdf;
}

}  // namespace platform
