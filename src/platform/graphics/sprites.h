// The pictures that UI images (and particles) name by `sprite`: the
// renderer's artwork, "circle" (the marker over a handle), "heart",
// "small_heart", "hand" (the guide) and "cursor", and plain white shapes
// painted here that an image's colour tints: "disc", "ring", "rounded" (a
// panel whose round corners keep their size), "gear" and "star". Each
// texture is painted on first use and kept.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/texture.h"

namespace platform {

class SpriteLibrary {
 public:
  struct Sprite {
    const Texture* texture = nullptr;
    /// Drawn in nine parts: the corners keep their shape at any size (the
    /// "rounded" panel).
    bool nineSlice = false;
  };

  /// The sprite of that name; a null texture for an unknown name, which is
  /// logged once.
  Sprite Find(std::string_view name);

 private:
  struct Entry {
    std::string name;
    std::unique_ptr<Texture> texture;
  };
  std::vector<Entry> entries_;
  std::vector<std::string> unknown_;
};

}  // namespace platform
