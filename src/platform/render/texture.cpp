// CPU texture data and its change tracking.
#include "platform/render/texture.h"

#include <algorithm>

namespace platform {

// Negative sides become 0, and surplus bytes are cut off so the buffer matches the size exactly.
// All rows start dirty for the first upload.
Texture::Texture(int width, int height, std::vector<std::uint8_t> pixels, TextureFormat format, TextureFilter filter)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      format_(format),
      filter_(filter),
      pixels_(std::move(pixels)) {
  pixels_.resize(static_cast<std::size_t>(width_) * height_ * BytesPerPixel(), 0);
  dirtyFirst_ = 0;
  dirtyEnd_ = height_;
}

const std::vector<std::uint8_t>& Texture::Pixels() const {
  if (freed_) {
    // freed_ is set only while a repaint_ exists. The resize keeps the buffer's size right
    // whatever the painter returns.
    pixels_ = repaint_();
    pixels_.resize(static_cast<std::size_t>(width_) * height_ * BytesPerPixel(), 0);
    freed_ = false;
  }
  return pixels_;
}

std::vector<std::uint8_t>& Texture::MutablePixels() {
  // Must run before repaint_ is dropped, since freed pixels can only be restored through it.
  Pixels();
  repaint_ = nullptr;
  return pixels_;
}

void Texture::Uploaded() const {
  // Without a repaint function the pixels could not be recovered, so they stay.
  if (!repaint_ || freed_) return;
  std::vector<std::uint8_t>().swap(pixels_);  // frees the block, which clear() would keep
  freed_ = true;
}

void Texture::MarkChanged(int firstRow, int rows) {
  firstRow = std::clamp(firstRow, 0, height_);
  const int end = rows < 0 ? height_ : std::clamp(firstRow + rows, firstRow, height_);
  // Changes merge into one span: rows 4 to 8 and then 20 to 24 mark 4 to 24. ClearDirty leaves
  // first at height_ and end at 0, so the next change sets both bounds.
  dirtyFirst_ = std::min(dirtyFirst_, firstRow);
  dirtyEnd_ = std::max(dirtyEnd_, end);
  revision_ = detail::NextRevision();
}

Color Texture::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * BytesPerPixel();
  const std::vector<std::uint8_t>& pixels = Pixels();
  if (format_ == TextureFormat::R8) {
    const float v = pixels[i] / 255.0f;
    return {v, v, v, 1};
  }
  return {pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f, pixels[i + 3] / 255.0f};
}

MipLevel HalfSize(const std::uint8_t* pixels, int width, int height, int bytesPerPixel) {
  MipLevel out;
  out.width = std::max(width / 2, 1);
  out.height = std::max(height / 2, 1);
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height * bytesPerPixel);
  const auto at = [&](int x, int y, int c) {
    // Clamping lets a side of one texel be read at index 1, which becomes 0 again.
    x = std::min(x, width - 1), y = std::min(y, height - 1);
    return static_cast<unsigned>(pixels[(static_cast<std::size_t>(y) * width + x) * bytesPerPixel + c]);
  };
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      for (int c = 0; c < bytesPerPixel; ++c) {
        const unsigned sum =
            at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) + at(2 * x + 1, 2 * y + 1, c);
        // Adding 2 rounds to nearest: 10, 11, 11 and 11 sum to 43 and give 11, where plain
        // division would give 10.
        out.pixels[(static_cast<std::size_t>(y) * out.width + x) * bytesPerPixel + c] =
            static_cast<std::uint8_t>((sum + 2) / 4);
      }
    }
  }
  return out;
}

}  // namespace platform
