/*
 * Fetches the engine's UiSystem through Of and drops the result.
 */
#include "platform/graphics/ui_layout.h"

#include "platform/ui/event_system.h"

namespace graphics_test {

void EnsureUiLayout(platform::Engine& engine) { platform::UiSystem::Of(engine); }

}  // namespace graphics_test
