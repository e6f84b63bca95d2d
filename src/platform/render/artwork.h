// The engine's artwork drawn by code: the software cursor's arrow. Painted at
// the pixel size asked for and mipmapped, so it stays clean from small icons
// up to that size. A game paints its own pictures with platform/render/painter.h
// and registers them as sprites.
#pragma once

#include "platform/render/texture.h"

namespace platform {

/// A white arrow with a black outline, its tip in the top-left corner.
Texture MakeCursorTexture(int size = 64);

}  // namespace platform
