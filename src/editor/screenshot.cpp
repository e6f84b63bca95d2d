#include "editor/screenshot.h"

#include "platform/graphics/render_system.h"

namespace editor {

bool RequestScreenshot(platform::Engine& engine, const std::filesystem::path& file) {
  auto* render = engine.GetSystem<platform::RenderSystem>();
  if (!render) return false;
  render->RequestScreenshot(file);
  return true;
}

}  // namespace editor
