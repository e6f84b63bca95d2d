// UI artwork drawn by code: antialiased textures of the circle marker, the
// heart and the small heart, the guide's pointing hand and the cursor arrow.
// Each is painted at the pixel size asked for and mipmapped, so it stays
// clean from small icons up to that size.
#pragma once

#include "platform/render/texture.h"

namespace platform {

/// A white ring with a faint fill and a thin dark rim, for markers over handles.
Texture MakeCircleMarkerTexture(int size = 256);
/// A glossy red heart with a darker rim.
Texture MakeHeartTexture(int size = 256);
/// A plain pink-red heart for the spray of small hearts.
Texture MakeSmallHeartTexture(int size = 128);
/// A white gloved hand pointing up, with a dark outline.
Texture MakeGuideHandTexture(int size = 256);
/// A white arrow with a black outline, its tip in the top-left corner.
Texture MakeCursorTexture(int size = 64);

}  // namespace platform
