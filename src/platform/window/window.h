// The game's window over SDL2: a resizable, high-DPI aware window in a
// phone-like portrait shape with an OpenGL ES 3.0 context (multisampled where
// the driver offers it), events gathered once per frame, and presentation
// held to a target frame rate. Headless, the same frames render for real to
// an offscreen EGL surface (SDL's offscreen video driver) without a display.
// Either way at most one presented frame waits in the driver (see
// FramesInFlight), so memory stays flat however fast frames come.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/render/frames_in_flight.h"
#include "platform/window/frame_pacer.h"
#include "platform/window/window_events.h"

struct SDL_Window;
union SDL_Event;

namespace platform {

struct WindowOptions {
  std::string title = "Game";
  glm::ivec2 size{540, 960};  // window pixels; shrunk to fit the display, keeping the shape
  bool headless = false;
  bool resizable = true;
  int samples = 4;           // multisampling; falls back to none
  int targetFrameRate = 60;  // <= 0: as fast as the display allows
  bool vsync = true;
  /// Until Show, which also logs the line that describes the window; a
  /// headless window is never shown on screen.
  bool hidden = false;
};

class Window {
 public:
  /// Null when no window can be opened (reason in `error`), e.g. without a
  /// display; a headless window needs no display.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Shows a window opened hidden.
  void Show();

  /// The events since the last call; valid until the next call.
  std::span<const WindowEvent> PollEvents();
  /// Sleeps until an event arrives or `milliseconds` pass; the event comes
  /// with the next PollEvents.
  void WaitForEvent(int milliseconds);
  /// Shows the frame, then waits as long as the frame rate asks. A headless
  /// window never waits for the clock (nobody watches it, and tests want
  /// speed), only for the driver while a frame is queued.
  void Present();

  glm::ivec2 Size() const { return size_; }
  glm::ivec2 DrawableSize() const { return drawable_; }
  /// Drawable pixels per window pixel.
  float PixelScale() const;
  bool Headless() const { return headless_; }
  int Samples() const { return samples_; }
  const FramesInFlight& framesInFlight() const { return *framesInFlight_; }
  FramesInFlight& framesInFlight() { return *framesInFlight_; }
  bool VsyncActive() const { return plan_.swapInterval > 0; }
  bool QuitRequested() const { return quit_; }
  /// What shows the frames: SDL's video driver ("x11", "wayland",
  /// "offscreen", ...), or "browser".
  std::string Driver() const;

  void SetTargetFrameRate(int fps);
  void SetSystemCursorVisible(bool visible);
  void SetTitle(const std::string& title);
  SDL_Window* Native() const { return window_; }

 private:
  Window() = default;
  void RefreshSizes();
  void Translate(const SDL_Event& event);
  /// A pointer held as the window goes away is released (see PointerMapper).
  void ReleasePointer();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool headless_ = false, quit_ = false, vsyncWanted_ = true;
  int samples_ = 0;
  glm::ivec2 size_{0}, drawable_{0};
  std::unique_ptr<FramesInFlight> framesInFlight_;  // goes before the context
  FramePacer pacer_;
  FramePacer::Plan plan_;
  PointerMapper pointer_;
  std::vector<WindowEvent> events_;
  std::shared_ptr<SDL_Event> waited_;  // shared: SDL_Event is incomplete here
  std::string shownLine_;              // logged by Show, for a window opened hidden
};

}  // namespace platform
