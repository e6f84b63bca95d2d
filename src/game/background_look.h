// The levels' backdrop: the "background" look of a MeshRenderer, a flat
// surface in the level's colour with a soft light rising towards the top of
// the screen, drawn behind the rest of the world and seen from either side.
// A background that fades to white ends plain white.
#pragma once

#include <memory>

#include "platform/render/shader.h"

namespace game {

/// The program of the "background" look.
const std::shared_ptr<platform::Shader>& BackgroundShader();

/// Registers the "background" look (once).
void RegisterLooks();

}  // namespace game
