// Registers the game's component types with the type registry.
#pragma once

namespace game {
void RegisterComponents();
}
