// The pictures that UI images (and particles) name by `sprite`. Sprites are
// registered by name with the painter of their texture, at start-up: the
// engine's own are plain white shapes that an image's colour tints, "disc",
// "ring" and "rounded" (a panel whose round corners keep their size), and
// the "cursor" arrow; a game registers its pictures beside them. A sprite is
// painted on its first use in the process and kept for every library after
// (painting takes milliseconds; the pictures never change).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"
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

  using Painter = std::function<Texture()>;
  /// Makes `name` a sprite of every library, painted by `paint` on first use
  /// (replacing an earlier sprite of that name and its picture).
  static void Register(std::string name, Painter paint, bool nineSlice = false);

  /// The sprite of that name; a null texture for an unknown name, which is
  /// logged once by this library. The texture lives until the process ends
  /// or its name is registered again.
  Sprite Find(std::string_view name);

 private:
  std::vector<std::string> unknown_;
};

/// A white picture whose alpha is the coverage of `inside` (unit coordinates,
/// y up), antialiased by 4 x 4 supersampling; white everywhere, so filtering
/// never pulls dark fringes into the edges. For sprites an image's colour tints.
Texture PaintWhite(int size, const std::function<bool(Vec2)>& inside);

}  // namespace platform
