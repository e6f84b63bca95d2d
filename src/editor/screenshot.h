// A picture of the editor's next frame, for scripted sessions that document
// a level.
#pragma once

#include <filesystem>

#include "platform/core/engine.h"

namespace editor {

/// Asks the engine's render system for a PNG of the next frame; false when
/// the engine draws nothing (no window).
bool RequestScreenshot(platform::Engine& engine, const std::filesystem::path& file);

}  // namespace editor
