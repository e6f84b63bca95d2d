// Draws the loaded scenes every frame: for the main camera, every active
// MeshRenderer (with the outlines of their Outline components) and particle
// system, then every canvas's images and labels, then the immediate-mode GUI
// of the behaviours' OnGUI; and writes screenshots on request.
#pragma once

#include <filesystem>
#include <string>

#include "platform/base/math.h"
#include "platform/core/engine.h"

namespace platform {

class Renderer;

class RenderSystem : public EngineSystem {
 public:
  explicit RenderSystem(Renderer& renderer);
  void Render() override;

  /// Writes the next finished frame as a PNG; the error text, or empty.
  void RequestScreenshot(std::filesystem::path file);

  static RenderSystem* Of(Engine& engine) { return engine.GetSystem<RenderSystem>(); }
};

/// Immediate-mode labels, drawn over everything in the frame they are made in
/// (call from a behaviour's OnGUI).
class Gui {
 public:
  enum class Anchor { UpperLeft, UpperCenter, MiddleCenter };
  /// `rect` in screen pixels from the top-left corner, as immediate GUIs do.
  static void Label(const Rect& rect, const std::string& text, int fontSize, Color color,
                    Anchor anchor = Anchor::UpperLeft);
};

}  // namespace platform
