// Registers the game's component types with the type registry.
#pragma once

namespace game {
void RegisterComponents();
/// The level-complete show, the likes and hearts, the guidance and the scene
/// helpers (called by RegisterComponents).
void RegisterShowComponents();
}  // namespace game
