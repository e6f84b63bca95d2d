// Bitmap access and PNG encoding through stb_image_write.
#include "platform/render/image.h"

#include <cstring>

#include "platform/base/atomic_file.h"
#include "platform/render/stb.h"

namespace platform {

Color Bitmap::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  // Four bytes a pixel: in an image 10 wide, pixel (3, 2) starts at (2 * 10 + 3) * 4 = 92. The
  // cast comes first so that large images do not overflow int.
  const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
  return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

std::string WritePng(const Bitmap& image, const std::filesystem::path& path) {
  // The row copies below rely on this exact size; a shorter buffer would be read past its end.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    return "image has no pixels or a wrong pixel count";
  }
  // PNG rows run top down.
  const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
  std::vector<std::uint8_t> flipped(image.rgba.size());
  for (int y = 0; y < image.height; ++y) {
    // In an image 3 rows high, stored row 0, the bottom one, goes to row 2 of the PNG.
    std::memcpy(flipped.data() + (image.height - 1 - y) * stride, image.rgba.data() + y * stride, stride);
  }
  std::vector<std::byte> encoded;
  // The encoder takes a plain function pointer, so the lambda captures nothing and receives the
  // output vector through `context`.
  const auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::byte>*>(context);
    const auto* bytes = static_cast<const std::byte*>(data);
    out->insert(out->end(), bytes, bytes + size);
  };
  if (!stbi_write_png_to_func(append, &encoded, image.width, image.height, 4, flipped.data(),
                              static_cast<int>(stride))) {
    return "PNG encoding failed";
  }
  // Encoding is complete in memory by now, so a failed encoding never touches an existing file.
  return WriteFileAtomically(path, encoded);
}

}  // namespace platform
