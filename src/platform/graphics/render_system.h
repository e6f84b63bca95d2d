// Draws the loaded scenes every frame: for the main camera, the surfaces of
// looks drawn behind the world, then every active MeshRenderer (with the outlines of their
// Outline components) and particle system; then every canvas's images and
// labels; then the immediate-mode GUI of the behaviours' OnGUI; then the
// software cursor. Writes screenshots on request.
//
// World order: renderers whose look is drawn behind the world first; then
// the underlay renderers and their outlines, under everything else; then opaque
// surfaces and everything outlined; then the other translucent surfaces,
// grouped by sortingOrder (lower first) and within a group far to near;
// particles last. UI order: camera canvases, then overlay canvases, each
// group by sortingOrder, each canvas depth-first in child order.
//
// The frame's storage is kept between frames: a steady frame allocates
// nothing.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/engine.h"
#include "platform/graphics/sprites.h"
#include "platform/render/text_layout.h"

namespace platform {

class Camera;
class Canvas;
class Mesh;
class MeshRenderer;
class Outline;
class ParticleSystem;
class Renderer;

class RenderSystem : public EngineSystem {
 public:
  explicit RenderSystem(Renderer& renderer);
  ~RenderSystem() override;
  void Render() override;

  /// Draws with another renderer from now on; null draws nothing (for when
  /// the window and its renderer go before the engine).
  void SetRenderer(Renderer* renderer) { renderer_ = renderer; }
  bool hasRenderer() const { return renderer_ != nullptr; }

  /// Where the frames go: the size in pixels of the area drawn in, its
  /// pixels per screen pixel (high-DPI), and where the area starts in the
  /// framebuffer (bands around it are cleared to black). Until set: the
  /// engine's screen size, scale 1, no bands.
  void SetDrawable(glm::ivec2 drawableSize, float pixelScale, glm::ivec2 origin = glm::ivec2(0));

  /// Writes the next finished frame as a PNG (folders are made as needed).
  /// A failure is logged and kept in lastScreenshotError().
  void RequestScreenshot(std::filesystem::path file);
  const std::string& lastScreenshotError() const { return screenshotError_; }
  /// Screenshots written so far.
  int screenshotCount() const { return screenshotCount_; }

  /// Draws `sprite` at the pointer over everything, with the point `hotspot`
  /// (screen pixels from the picture's top-left corner) on the pointer, and
  /// hides the system's own pointer. An empty sprite gives the pointer back
  /// to the system.
  void SetCursor(std::string sprite, Vec2 hotspot = Vec2(0));
  const std::string& cursor() const { return cursorSprite_; }
  /// Side of the cursor picture in screen pixels.
  static constexpr float kCursorSize = 32;
  /// Called with whether the system pointer should show (the window loop
  /// connects it to the window).
  void SetSystemCursorHook(std::function<void(bool visible)> hook);

  static RenderSystem* Of(Engine& engine) { return engine.GetSystem<RenderSystem>(); }
  /// Draws a label of Gui::Label now; `rect` in screen pixels from the top.
  void DrawGuiLabel(const Rect& rect, const std::string& text, const TextStyle& style);

 private:
  struct WorldItem {
    MeshRenderer* renderer;
    const Mesh* mesh;
    Mat4 model;
    int outline;  // index into outlines_, -1 for none
    int order;
  };
  struct OutlineSlot {
    const Outline* outline;
    int id;  // the renderer's outline id in the main pass
  };

  /// How many pixels one world unit covers at a given depth.
  struct ScreenScale {
    Mat4 view{1};
    float pixelsPerUnit = 0;  // at depth 1 in perspective, anywhere otherwise
    bool perspective = true;
    float PixelsAt(const Mat4& model) const;
  };
  void CollectWorld(Scene& scene, const ScreenScale& screen);
  /// Gathers what the camera's world passes draw, before the frame begins.
  void CollectFrame(const Camera& camera);
  /// The part of the frame (x, y, width, height in pixels of a frame `size`
  /// large) that the collected passes use depth and stencil in.
  glm::ivec4 DepthStencilArea(const Camera& camera, glm::ivec2 size, float pixelScale) const;
  void DrawWorld(const Camera& camera);
  // The UI half (render_system_ui.cpp).
  void PaintSpritesAhead();
  void CollectCanvases(Scene& scene);
  void DrawUi();
  void DrawCursor();
  void WriteScreenshots();

  Renderer* renderer_;
  Engine* engine_ = nullptr;
  glm::ivec2 drawable_{0}, origin_{0};
  float pixelScale_ = 1;
  bool drawableSet_ = false;
  SpriteLibrary sprites_;
  std::vector<WorldItem> behindWorld_, underlay_, items_;
  std::vector<OutlineSlot> outlines_;
  std::vector<int> orders_;
  std::vector<const ParticleSystem*> particles_;
  std::vector<Canvas*> canvases_;
  const Scene* spritesAheadFor_ = nullptr;  // the active scene whose sprites were asked for ahead
  std::vector<std::filesystem::path> screenshots_;
  std::string screenshotError_;
  int screenshotCount_ = 0;
  std::string cursorSprite_;
  Vec2 cursorHotspot_{0};
  std::function<void(bool)> systemCursorHook_;
};

/// Immediate-mode labels, drawn over everything in the frame they are made in
/// (call from a behaviour's OnGUI; elsewhere they are ignored).
class Gui {
 public:
  enum class Anchor { UpperLeft, UpperCenter, MiddleCenter };
  /// `rect` in screen pixels from the top-left corner, as immediate GUIs do;
  /// `fontSize` in screen pixels.
  static void Label(const Rect& rect, const std::string& text, int fontSize, Color color,
                    Anchor anchor = Anchor::UpperLeft);
};

}  // namespace platform
