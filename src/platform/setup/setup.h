// The platform layer as one piece: its component types and its systems in
// frame order. Engines of the game, of the tools and of the tests start
// through here; layers above add their own component types.
#pragma once

#include "platform/core/engine.h"

namespace platform::setup {

/// Registers the component types of every platform module (once).
void RegisterComponents();

/// Adds the platform systems (input, UI events, physics, tweens, limb
/// solver, sound) in the order the frame needs them. Rendering is added by the window.
void InstallSystems(Engine& engine);

}  // namespace platform::setup
