// Makes sure the engine lays out its canvases, for test files that cannot
// include the UI's event system header next to the renderer's.
#pragma once

namespace platform {
class Engine;
}

namespace graphics_test {
void EnsureUiLayout(platform::Engine& engine);
}
