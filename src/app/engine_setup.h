// Builds an engine with every system of the platform layer installed in
// frame order, and every component type registered. The game, the tools and
// the tests all start engines through here.
#pragma once

#include <memory>

#include "platform/core/engine.h"

namespace app {

std::unique_ptr<platform::Engine> CreateEngine(platform::EngineOptions options);

/// Adds the platform systems (input, physics, tweens, limb solver, UI events)
/// in the order the frame needs them. Rendering is added by the window.
void InstallSystems(platform::Engine& engine);

}  // namespace app
