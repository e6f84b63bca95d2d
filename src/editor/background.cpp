/*
 * Reads a level's background colour from its object's mesh renderer and writes it to both renderer
 * and material; without a renderer, reading gives nullopt and writing does nothing.
 */
#include "editor/background.h"

#include "platform/graphics/mesh_renderer.h"

namespace editor {

std::optional<platform::Color> BackgroundColor(const platform::GameObject& background) {
  auto* renderer = background.GetComponent<platform::MeshRenderer>();
  if (!renderer) return std::nullopt;
  return renderer->color;
}

void SetBackgroundColor(platform::GameObject& background, platform::Color color) {
  if (auto* renderer = background.GetComponent<platform::MeshRenderer>()) {
    renderer->color = color;
    renderer->material().color = color;
  }
}

}  // namespace editor
