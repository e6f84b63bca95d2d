// The pictures that UI images (and particles) name by `sprite`. Sprites are
// registered by name with the painter of their texture, at start-up: the
// engine's own are plain white shapes that an image's colour tints, "disc",
// "ring" and "rounded" (a panel whose round corners keep their size), and
// the "cursor" arrow; a game registers its pictures beside them. A sprite is
// painted on its first use in the process and kept for every library after
// (painting takes milliseconds; the pictures never change). It is painted at
// the size it covers on the screen, rounded up to a power of two or the step
// halfway to the next (16, 24, 32, 48, ...): a picture painted larger than
// it is ever shown only takes memory, in the driver and while painting.
// Shown larger later (a grown card, a larger window), it is painted again at
// the new size into the same texture, up to the largest size its design
// allows. A picture about to be needed can be painted ahead on another
// thread, while the frame draws what comes before it.
#pragma once

#include <functional>
#include <future>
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

  /// Paints the picture `size` pixels square.
  using Painter = std::function<Texture(int size)>;
  /// Makes `name` a sprite of every library, painted by `paint` on first use
  /// at most `largest` pixels square (replacing an earlier sprite of that
  /// name and its picture).
  static void Register(std::string name, int largest, Painter paint, bool nineSlice = false);

  /// How large a sprite is drawn, in screen pixels: its rectangle, and for a
  /// nine-slice sprite the radius of its corners (the picture's halves).
  struct Shown {
    float width = 0, height = 0, corner = 0;
  };
  /// The sprite of that name, its picture painted for being drawn as
  /// `shown` (at its largest size when nothing is said); a null texture for
  /// an unknown name, which is logged once by this library. The texture
  /// lives until the process ends or its name is registered again; painted
  /// again larger, it stays the same texture.
  Sprite Find(std::string_view name, Shown shown);
  Sprite Find(std::string_view name);
  /// The size in pixels that a picture drawn as `shown` is painted at, for
  /// a design of at most `largest` pixels.
  static int PaintedSize(Shown shown, bool nineSlice, int largest);

  /// Starts painting the sprite `name` for being drawn as `shown` on another
  /// thread, unless its picture is that large already or one is being
  /// painted; the Find that needs it takes that picture, waiting for it if
  /// it is not done. An unknown name is left for Find to report; where no
  /// thread can be started, Find paints as before.
  static void PaintAhead(std::string_view name, Shown shown);

 private:
  std::vector<std::string> unknown_;
};

/// A white picture whose alpha is the coverage of `inside` (unit coordinates,
/// y up), antialiased by 4 x 4 supersampling; white everywhere, so filtering
/// never pulls dark fringes into the edges. For sprites an image's colour tints.
Texture PaintWhite(int size, const std::function<bool(Vec2)>& inside);

}  // namespace platform
