// The level's background colour, on its object's mesh renderer.
#pragma once

#include <optional>

#include "platform/base/math.h"
#include "platform/core/game_object.h"

namespace editor {

/// The colour of the object's renderer, if it has one.
std::optional<platform::Color> BackgroundColor(const platform::GameObject& background);
/// Sets the renderer's colour and its material's, so the change shows at once.
void SetBackgroundColor(platform::GameObject& background, platform::Color color);

}  // namespace editor
