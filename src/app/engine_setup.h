// Builds an engine with every system of the platform layer installed in
// frame order, every component type registered, and the game's level rules
// checked on every scene of the scene list. The game and the tools start
// engines through here.
#pragma once

#include <memory>

#include "platform/core/engine.h"

namespace app {

std::unique_ptr<platform::Engine> CreateEngine(platform::EngineOptions options);

}  // namespace app
