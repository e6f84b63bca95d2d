// Plain RGBA images (screenshots read back from the framebuffer) and writing
// them as PNG files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/math.h"

namespace platform {

/// 8-bit RGBA pixels, bottom row first: (x, y) are window pixels measured
/// from the bottom-left corner, as the UI pass draws them.
struct Bitmap {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;

  Color At(int x, int y) const;
};

/// Writes `image` as a PNG, replacing the file atomically. Returns an empty
/// string on success, otherwise what failed.
std::string WritePng(const Bitmap& image, const std::filesystem::path& path);

}  // namespace platform
