// Textures on the CPU (8-bit RGBA, or one 8-bit channel for glyph atlases),
// uploaded by the renderer when first used and again after a change. A
// texture that can paint its pixels again (a sprite) keeps them only until
// they are uploaded: the driver holds its own copy, and a second copy would
// only take memory.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/math.h"
#include "platform/render/gpu_object.h"

namespace platform {

enum class TextureFormat : std::uint8_t { Rgba8, R8 };
enum class TextureFilter : std::uint8_t { Nearest, Linear, Trilinear };

class Texture {
 public:
  Texture() = default;
  /// Pixels row by row from the bottom row up, so row 0 is at texture
  /// coordinate v = 0 as GL samples it; too few bytes are padded with 0.
  Texture(int width, int height, std::vector<std::uint8_t> pixels, TextureFormat format = TextureFormat::Rgba8,
          TextureFilter filter = TextureFilter::Trilinear);

  int Width() const { return width_; }
  int Height() const { return height_; }
  TextureFormat Format() const { return format_; }
  TextureFilter Filter() const { return filter_; }
  /// The pixels; painted again first when they were freed after an upload.
  const std::vector<std::uint8_t>& Pixels() const;
  int BytesPerPixel() const { return format_ == TextureFormat::Rgba8 ? 4 : 1; }

  /// Write access to the pixels; call MarkChanged() after editing them. An
  /// edited texture keeps its pixels from then on (a repaint would lose the
  /// edit).
  std::vector<std::uint8_t>& MutablePixels();

  /// Paints the same pixels again, for a texture that frees them once uploaded.
  using Repaint = std::function<std::vector<std::uint8_t>()>;
  void FreePixelsOnceUploaded(Repaint repaint) { repaint_ = std::move(repaint); }
  /// Called by the renderer once the pixels are in the driver.
  void Uploaded() const;
  /// False while the pixels are freed, until they are read again.
  bool HoldsPixels() const { return !freed_; }
  /// Only rows [firstRow, firstRow + rows) need uploading again.
  void MarkChanged(int firstRow = 0, int rows = -1);
  std::uint64_t Revision() const { return revision_; }
  /// Rows changed since the last upload; the renderer resets it.
  int DirtyFirstRow() const { return dirtyFirst_; }
  int DirtyEndRow() const { return dirtyEnd_; }
  void ClearDirty() const { dirtyFirst_ = height_, dirtyEnd_ = 0; }

  /// y counts rows from the bottom.
  Color PixelAt(int x, int y) const;

  mutable detail::GpuObject gpu;

 private:
  int width_ = 0, height_ = 0;
  TextureFormat format_ = TextureFormat::Rgba8;
  TextureFilter filter_ = TextureFilter::Trilinear;
  mutable std::vector<std::uint8_t> pixels_;
  Repaint repaint_;
  mutable bool freed_ = false;
  std::uint64_t revision_ = detail::NextRevision();
  mutable int dirtyFirst_ = 0, dirtyEnd_ = 0;
};

/// One mipmap level down from `pixels` (width x height, `bytesPerPixel`
/// channels of 8 bits): each texel the rounded mean of the 2x2 block above
/// it (a side of one texel counts it twice; the last texel of an odd side is
/// left out), the box filter of GL's own builder. Built on the CPU because a driver's first mipmap build can
/// cost more than the texture's whole upload (a software rasterizer
/// compiles a blit program for it).
struct MipLevel {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
};
MipLevel HalfSize(const std::uint8_t* pixels, int width, int height, int bytesPerPixel);

}  // namespace platform
