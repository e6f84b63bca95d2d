// The game's pictures, painted by code at the pixel size asked for: the
// marker circle over a handle, the heart and the small hearts of the
// level-complete card, the guide's pointing hand, and the white icons that
// an image's colour tints (gear, star, speaker). RegisterSprites names them
// as sprites for the levels' images and particles.
#pragma once

#include "platform/render/texture.h"

namespace game {

/// A white ring with a faint fill and a thin dark rim, for markers over handles.
platform::Texture MakeCircleMarkerTexture(int size = 256);
/// A glossy red heart with a darker rim.
platform::Texture MakeHeartTexture(int size = 256);
/// A plain pink-red heart for the spray of small hearts.
platform::Texture MakeSmallHeartTexture(int size = 128);
/// A white gloved hand pointing up, with a dark outline.
platform::Texture MakeGuideHandTexture(int size = 256);

/// Registers the sprites "circle", "heart", "small_heart", "hand", "gear",
/// "star" and "speaker" (once).
void RegisterSprites();

}  // namespace game
