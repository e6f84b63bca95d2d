// SDL's keyboard, mouse and touch events in the window's terms.
#pragma once

#include <SDL2/SDL.h>

#include <optional>

#include "platform/window/window_events.h"

namespace platform {

/// The key for a scan code, or nullopt for keys the game does not use.
std::optional<Key> KeyFromScancode(SDL_Scancode code);

/// Feeds an SDL mouse or touch event to `mapper`; true when it yields a
/// pointer event, written to `out`. Mouse events that SDL emulates from
/// touches are left to the touches themselves.
bool MapSdlPointer(PointerMapper& mapper, const SDL_Event& event, glm::ivec2 windowSize, float pixelScale,
                   WindowEvent& out);

}  // namespace platform
