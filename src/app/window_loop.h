// The game's window around the engine: opens it (offscreen with --headless),
// creates the renderer and adds the render system after the engine's other
// systems. Each frame it hands the window's pointer and key events to the
// input system, keeps the engine's screen size current, measures the frame
// time, and after the engine's step presents the frame at the engine's
// target frame rate (vertical sync where the display offers it, otherwise
// paced by sleeping). Screenshots of a frame can be asked for by name when a
// screenshot folder was given.
//
// While the window is in the background (it lost the focus, was minimised,
// or the phone sent the app away) the game stands still: no step, no
// drawing, sound held where it was, and the loop sleeps until the next
// event. Coming back, the game goes on from the same moment: the time away
// is not stepped.
//
// The game is laid out for a portrait phone. On a window wider than that
// shape it keeps the shape, as tall as the window and centred, with black
// bands at the sides; pointer positions are measured inside it. A window
// narrower than the shape (a taller phone) is used whole.
//
// Sizes: the input system and Engine::screenSize use window pixels, the
// renderer draws at the drawable size (more pixels on high-DPI displays).
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/math.h"
#include "platform/core/engine.h"

namespace platform {
class Renderer;
class RenderSystem;
class Window;
}  // namespace platform

namespace app {

struct WindowLoopOptions {
  bool headless = false;
  /// Step every frame by this much instead of the measured time.
  std::optional<float> fixedDt;
  /// Empty: no screenshots.
  std::filesystem::path screenshotDir;
  /// Window pixels; a phone-like portrait shape, shrunk to fit the display.
  glm::ivec2 size{540, 960};
  /// Multisampling of the window's surface; 0 for none. Unset: 4, except
  /// headless without screenshots, where nobody sees the frames and a
  /// software rasterizer draws them several times faster without.
  std::optional<int> samples = std::nullopt;
};

class WindowLoop {
 public:
  /// Null with `error` set (one line) when no window can be had, e.g.
  /// without a display and without `headless`, or when the screenshot
  /// folder cannot be made. The loop must go before the engine; the engine
  /// may live on afterwards, drawing nothing.
  static std::unique_ptr<WindowLoop> Open(platform::Engine& engine, const WindowLoopOptions& options,
                                          std::string& error);
  /// Open in two steps, for a start-up that readies its engine meanwhile on
  /// another thread: the window, hidden, and its renderer, which touch no
  /// engine...
  static std::unique_ptr<WindowLoop> OpenHidden(const WindowLoopOptions& options, std::string& error);
  /// ...then the engine it draws, and the window shown.
  void Attach(platform::Engine& engine);
  ~WindowLoop();

  /// Before the engine's step: the window's events go to the input system,
  /// resizes to the screen size. False once the window has been closed.
  bool BeginFrame();
  /// The time to step the engine by: the fixed frame time, or headless
  /// `fallback`, or else the real time since the last frame (at most 0.1 s,
  /// so a stall does not jump the game ahead).
  float FrameTime(float fallback);
  /// After the engine's step: shows the frame, then waits as long as the
  /// engine's target frame rate asks.
  void Present();

  enum class FrameResult { Closed, Stepped, Idle };
  /// One frame as the game runs it: BeginFrame, then the engine's step by
  /// FrameTime(fallback) and Present; in the background a wait for the next
  /// event instead.
  FrameResult RunFrame(float fallback);
  /// The window is in the background: frames are idle.
  bool paused() const { return !focused_ || !shown_; }

  /// Writes the next frame as `name` (a plain file name such as
  /// "level1-02-play.png") in the screenshot folder. False, and nothing
  /// written, without a screenshot folder or for a name that is not a plain
  /// file name.
  bool Screenshot(std::string_view name);
  bool screenshotsEnabled() const { return !screenshotDir_.empty(); }
  const std::filesystem::path& screenshotDir() const { return screenshotDir_; }

  platform::Window& window() { return *window_; }
  platform::Renderer& renderer() { return *renderer_; }
  platform::RenderSystem& renderSystem() { return *renderSystem_; }

  /// Where the game is drawn in a window of `windowSize` (window pixels,
  /// from the bottom-left corner).
  struct Area {
    glm::ivec2 origin{0}, size{0};
  };
  static Area GameArea(glm::ivec2 windowSize);
  const Area& area() const { return area_; }
  /// Width over height of the layout.
  static constexpr float kPortraitAspect = 9.0f / 16.0f;

  /// The measured frame time is never more than this.
  static constexpr float kMaxFrameTime = 0.1f;
  /// The frame rate held while the engine asks for the platform's default.
  static constexpr int kDefaultFrameRate = 60;
  /// Longest sleep of an idle frame, so a closed window or a frame limit is
  /// still seen soon.
  static constexpr int kIdleWaitMilliseconds = 100;

 private:
  WindowLoop() = default;
  void ApplySizes(glm::ivec2 windowSize, glm::ivec2 drawableSize);
  void SetBackground(bool focused, bool shown);

  platform::Engine* engine_ = nullptr;
  std::unique_ptr<platform::Window> window_;
  std::unique_ptr<platform::Renderer> renderer_;
  platform::RenderSystem* renderSystem_ = nullptr;
  std::optional<float> fixedDt_;
  std::filesystem::path screenshotDir_;
  int appliedFrameRate_ = 0;
  std::optional<std::chrono::steady_clock::time_point> lastFrame_;
  bool focused_ = true, shown_ = true;
  Area area_;
};

}  // namespace app
