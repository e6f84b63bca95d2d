/*
 * Joins a window and its renderer to an engine and runs the frames. OpenHidden builds the window
 * and renderer without an engine; Attach then connects them and shows the window, and must come
 * before RunFrame, which uses the engine unchecked. Each RunFrame passes the window's events to
 * the input system, then either waits in the background or steps the engine and presents. The game
 * area set by ApplySizes is shared by drawing and input, so pointer positions match what is drawn.
 */
#include "app/window_loop.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/audio/audio_system.h"
#include "platform/base/log.h"
#include "platform/graphics/render_system.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/window/window.h"

namespace app {

std::unique_ptr<WindowLoop> WindowLoop::Open(platform::Engine& engine, const WindowLoopOptions& options,
                                             std::string& error) {
  std::unique_ptr<WindowLoop> loop = OpenHidden(options, error);
  if (loop) loop->Attach(engine);
  return loop;
}

std::unique_ptr<WindowLoop> WindowLoop::OpenHidden(const WindowLoopOptions& options, std::string& error) {
  std::unique_ptr<WindowLoop> loop(new WindowLoop());
  loop->fixedDt_ = options.fixedDt;
  if (!options.screenshotDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options.screenshotDir, ec);
    if (ec || !std::filesystem::is_directory(options.screenshotDir)) {
      error = "cannot use screenshot folder '" + options.screenshotDir.string() +
              "': " + (ec ? ec.message() : "not a folder");
      return nullptr;
    }
    loop->screenshotDir_ = options.screenshotDir;
  }

#ifdef __linux__
  // No display server to talk to (and no video driver asked for by name):
  // say so before SDL probes its way to an invisible window.
  const auto unset = [](const char* name) {
    const char* v = std::getenv(name);
    return !v || !*v;
  };
  // All three variables must be unset or empty to give up here; any one of them lets the window be
  // tried.
  if (!options.headless && unset("DISPLAY") && unset("WAYLAND_DISPLAY") && unset("SDL_VIDEODRIVER")) {
    error = "no display to open a window on (use --headless)";
    return nullptr;
  }
#endif
  platform::WindowOptions windowOptions;
  windowOptions.title = "Pose";
  windowOptions.headless = options.headless;
  windowOptions.size = options.size;
  // A sample count given in the options wins. Otherwise only a headless run without a screenshot
  // folder gets 0; a headless run that saves screenshots gets 4, like a visible window.
  windowOptions.samples = options.samples.value_or(options.headless && options.screenshotDir.empty() ? 0 : 4);
  windowOptions.targetFrameRate = kDefaultFrameRate;
  windowOptions.hidden = true;
  std::string why;
  loop->window_ = platform::Window::Open(windowOptions, &why);
  if (!loop->window_) {
    error = "cannot open a window: " + why + (options.headless ? "" : " (without a display, use --headless)");
    return nullptr;
  }
  // Without a display SDL falls back to its offscreen driver on its own: a
  // window nobody can see or close.
  const std::string driver = loop->window_->Driver();
  if (!options.headless && (driver == "offscreen" || driver == "dummy")) {
    loop->window_.reset();
    error = "no display to open a window on (use --headless)";
    return nullptr;
  }
  loop->renderer_ = platform::Renderer::Create(&why);
  if (!loop->renderer_) {
    error = "cannot render: " + why;
    return nullptr;
  }
  // This matches the rate given to the window above, so BeginFrame sets it again only when the
  // engine wants another.
  loop->appliedFrameRate_ = kDefaultFrameRate;
#ifndef __EMSCRIPTEN__
  // The driver works on the first frames while the next wait for them: it
  // prepares the renderer's programs meanwhile (the browser compiles its own
  // way, and never waits).
  loop->window_->framesInFlight().SetIdleWork([renderer = loop->renderer_.get()] { return renderer->PrepareAhead(); });
#endif
  return loop;
}

void WindowLoop::Attach(platform::Engine& engine) {
  engine_ = &engine;
  // An engine keeps one render system; a later window takes it over.
  renderSystem_ = platform::RenderSystem::Of(engine);
  if (renderSystem_)
    renderSystem_->SetRenderer(renderer_.get());
  else
    renderSystem_ = &engine.AddSystem<platform::RenderSystem>(*renderer_);
  platform::Window* window = window_.get();
  // The hook holds a plain pointer to the window, which is why the destructor has to clear it.
  renderSystem_->SetSystemCursorHook([window](bool visible) { window->SetSystemCursorVisible(visible); });
  // The sizes are set before the window shows, and need the engine and render system assigned
  // above.
  ApplySizes(window->Size(), window->DrawableSize());
  window->Show();
}

// A loop dropped before Attach has no render system, so there is nothing to disconnect.
WindowLoop::~WindowLoop() {
  // The render system may outlive this loop inside the engine; it must not
  // reach the window or the renderer any more.
  if (renderSystem_) {
    renderSystem_->SetSystemCursorHook(nullptr);
    renderSystem_->SetRenderer(nullptr);
  }
  if (renderSystem_ && renderSystem_->screenshotCount() > 0)
    platform::Log::Info(std::to_string(renderSystem_->screenshotCount()) + " screenshots in " +
                        screenshotDir_.string());
}

// Gives the part of the window the game fills: full height, with the width from the portrait
// aspect, centred. If a window 1000 wide needs a width of 400, the area starts at x = 300. A
// window no wider than needed is used whole, and a zero size counts as 1.
WindowLoop::Area WindowLoop::GameArea(glm::ivec2 windowSize) {
  windowSize = glm::max(windowSize, glm::ivec2(1));
  const int width = int(std::lround(float(windowSize.y) * kPortraitAspect));
  if (width >= windowSize.x) return {{0, 0}, windowSize};
  return {{(windowSize.x - width) / 2, 0}, {width, windowSize.y}};
}

// The area is worked out twice, in window units for the engine and input and in pixels for the
// renderer, as the two differ on dense displays: a window 800 high with a drawable 1600 high has a
// pixel scale of 2.
void WindowLoop::ApplySizes(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
  area_ = GameArea(windowSize);
  engine_->screenSize = platform::Vec2(area_.size);
  const float pixelScale = float(drawableSize.y) / float(std::max(windowSize.y, 1));
  const Area pixels = GameArea(drawableSize);
  renderSystem_->SetDrawable(pixels.size, pixelScale, pixels.origin);
}

bool WindowLoop::BeginFrame() {
  platform::InputSystem& input = platform::InputSystem::Of(*engine_);
  using Type = platform::WindowEventType;
  // Moves a point from the window to the game area: with the area starting at x = 300, a pointer
  // at 350 becomes 50. Points left of the area come out negative and are passed on unclamped.
  const auto inside = [this](platform::Vec2 window) { return window - platform::Vec2(area_.origin); };
  for (const platform::WindowEvent& e : window_->PollEvents()) {
    switch (e.type) {
      case Type::PointerDown:
        input.PointerDown(inside(e.position));
        break;
      case Type::PointerMove:
        input.PointerMove(inside(e.position));
        break;
      case Type::PointerUp:
        input.PointerUp(inside(e.position));
        break;
      // The window's keys are listed in the input system's order.
      case Type::KeyDown:
        input.KeyDown(e.key);
        break;
      case Type::KeyUp:
        input.KeyUp(e.key);
        break;
      case Type::Resize:
        ApplySizes(e.windowSize, e.drawableSize);
        break;
      case Type::FocusLost:
        // Focus and visibility arrive as separate events, so each case changes one flag and passes
        // the other as it stands.
        SetBackground(false, shown_);
        break;
      case Type::FocusGained:
        SetBackground(true, shown_);
        break;
      case Type::Hidden:
        SetBackground(focused_, false);
        break;
      case Type::Shown:
        SetBackground(focused_, true);
        break;
      case Type::Quit:
        // Nothing to do here: the return value asks the window whether to quit, after the
        // remaining events are handled.
        break;
    }
  }
  const int wanted = engine_->time().targetFrameRate > 0 ? engine_->time().targetFrameRate : kDefaultFrameRate;
  if (wanted != appliedFrameRate_) {
    window_->SetTargetFrameRate(wanted);
    appliedFrameRate_ = wanted;
  }
  return !window_->QuitRequested();
}

// Compares the paused state before and after the flags change, so audio and the frame clock are
// touched only when it flips, not on every focus or visibility event.
void WindowLoop::SetBackground(bool focused, bool shown) {
  const bool was = paused();
  focused_ = focused;
  shown_ = shown;
  if (paused() == was) return;
  platform::AudioSystem::Of(*engine_).SetPaused(paused());
  // The next measured frame starts now, not before the time away.
  lastFrame_.reset();
}

WindowLoop::FrameResult WindowLoop::RunFrame(float fallback) {
  if (!BeginFrame()) return FrameResult::Closed;
  if (paused()) {
    // Waiting for an event, for a limited time, keeps the caller's loop from spinning while the
    // game is paused.
    window_->WaitForEvent(kIdleWaitMilliseconds);
    return FrameResult::Idle;
  }
  engine_->Step(FrameTime(fallback));
  Present();
  return FrameResult::Stepped;
}

// Call this once per stepped frame, since measuring moves the clock on. A fixed step wins over
// everything, a headless window uses the fallback, and so does the first measured frame at the
// start or after a pause. The upper limit makes the game slow down after a long stall instead of
// jumping ahead.
float WindowLoop::FrameTime(float fallback) {
  if (fixedDt_) return *fixedDt_;
  if (window_->Headless()) return fallback;
  const auto now = std::chrono::steady_clock::now();
  const float measured = lastFrame_ ? std::chrono::duration<float>(now - *lastFrame_).count() : fallback;
  lastFrame_ = now;
  return std::clamp(measured, 0.0f, kMaxFrameTime);
}

void WindowLoop::Present() { window_->Present(); }

bool WindowLoop::Screenshot(std::string_view name) {
  if (screenshotDir_.empty()) return false;
  const std::filesystem::path file(name);
  // A name with a folder differs from its own last part ("a/b.png" against "b.png"), so it could
  // leave the screenshot folder and is refused. An empty name, "." and ".." equal their last part
  // and need their own tests.
  if (name.empty() || file.filename() != file || name == "." || name == "..") {
    platform::Log::Warning("screenshot name '" + std::string(name) + "' is not a plain file name; not written");
    return false;
  }
  // This only places a request with the render system, so true does not mean the file is written
  // yet.
  renderSystem_->RequestScreenshot(screenshotDir_ / file);
  return true;
}

}  // namespace app
