// The game's level-wide notices on the scene's signal bus.
#pragma once

#include "framework/signals/signal_bus.h"

namespace game {

/// The target pose has been reached; the celebration starts.
struct FinishDraw : framework::signals::ISignal {};

/// The player pressed a handle that can move (on every such press).
struct OnFirstTap : framework::signals::ISignal {};

}  // namespace game
