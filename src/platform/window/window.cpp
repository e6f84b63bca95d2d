// SDL2 window, GL ES context, event pumping and frame pacing.
#include "platform/window/window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <thread>
#include <utility>

#include "platform/base/log.h"
#include "platform/render/gl.h"
#include "platform/window/window_events_sdl.h"

namespace platform {
namespace {

// Gives 0 when the display or its mode cannot be read, which FramePacer::Choose takes as an
// unknown rate.
int RefreshRate(SDL_Window* window) {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

// The requested size, scaled down to fit the usable display area.
glm::ivec2 FitToDisplay(glm::ivec2 size) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return size;
  // The leading 1 means the size only ever shrinks, and one factor for both axes keeps the shape:
  // 540 x 960 on a usable 1280 x 800 is limited by the height, 720 / 960 = 0.75, and becomes 405 x
  // 720.
  const float scale =
      std::min({1.0f, usable.w * 0.95f / static_cast<float>(size.x), usable.h * 0.9f / static_cast<float>(size.y)});
  return glm::max(glm::ivec2(Vec2(size) * scale), glm::ivec2(1));
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
  const auto fail = [&](std::string why) -> std::unique_ptr<Window> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  // SDL's video subsystem doubles as the mark of an open window: the destructor shuts it down, so
  // the previous Window must be destroyed before another can open.
  if (SDL_WasInit(SDL_INIT_VIDEO)) return fail("a window is already open");
  if (options.headless) {
    // Overrides SDL_VIDEODRIVER from the environment as well.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  } else {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // a headless window before may have set it
  }
  // Hints go in before video starts. These two stop SDL from making mouse events out of touches
  // and the reverse, which would report one press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("cannot start SDL video: ") + SDL_GetError());

  // From here on the destructor balances SDL_InitSubSystem, so a failure below only has to drop
  // the Window.
  std::unique_ptr<Window> w(new Window());
  w->headless_ = options.headless;
  w->vsyncWanted_ = options.vsync;
  const glm::ivec2 size = options.headless ? glm::max(options.size, glm::ivec2(1)) : FitToDisplay(options.size);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.headless || options.hidden) flags |= SDL_WINDOW_HIDDEN;

  // Ask for multisampling first and fall back to none.
  std::string lastError;
  // With 4 samples this tries 4 and then 0. With 0 or less both entries are 0, and the break at
  // the end of the body stops after one try.
  for (int samples : {std::max(options.samples, 0), 0}) {
    // The attributes must be set before the window is created, as its pixel format depends on
    // them; that is why each try builds a new window.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    w->window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (w->window_) {
      w->context_ = SDL_GL_CreateContext(w->window_);
      if (w->context_) break;
      lastError = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
      SDL_DestroyWindow(w->window_);
      // Cleared so that the destructor does not destroy the window again if the next try fails as
      // well.
      w->window_ = nullptr;
    } else {
      lastError = std::string("cannot create the window: ") + SDL_GetError();
    }
    if (samples == 0) break;
  }
  // The SDL error was copied into lastError when it happened, so closing SDL first cannot change
  // the message.
  if (!w->context_) {
    w.reset();  // closes SDL video
    return fail(lastError);
  }
  // The attribute query below reads the current context, so this comes before it.
  SDL_GL_MakeCurrent(w->window_, w->context_);
  PrepareGlEntryPoints();
  // The driver may grant another sample count than the one requested, so the real one is read
  // back.
  int samples = 0;
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
  w->samples_ = samples;
  w->framesInFlight_ = std::make_unique<FramesInFlight>();
  // The sizes and the pacing plan are settled before the line below reports them.
  w->RefreshSizes();
  w->SetTargetFrameRate(options.targetFrameRate);
  std::string line = "window: " + std::string(SDL_GetCurrentVideoDriver()) + " " + std::to_string(w->size_.x) + "x" +
                     std::to_string(w->size_.y) + " (drawable " + std::to_string(w->drawable_.x) + "x" +
                     std::to_string(w->drawable_.y) + "), " + std::to_string(w->samples_) + "x multisampling, " +
                     (w->VsyncActive() ? "vsync" : "no vsync");
  if (options.hidden)
    w->shownLine_ = std::move(line);
  else
    Log::Info(line);
  return w;
}

// Also runs on a Window that Open gave up half built, hence the null checks. The frame tracking
// goes first, while the context still exists.
Window::~Window() {
  framesInFlight_.reset();
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::RefreshSizes() {
  SDL_GetWindowSize(window_, &size_.x, &size_.y);
  SDL_GL_GetDrawableSize(window_, &drawable_.x, &drawable_.y);
  // At least 1 in each direction, so that PixelScale never divides by zero.
  size_ = glm::max(size_, glm::ivec2(1));
  drawable_ = glm::max(drawable_, glm::ivec2(1));
}

std::string Window::Driver() const {
  // SDL returns null when no video driver is running, and a string cannot be built from null.
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver ? driver : "";
}

// Taken from the heights alone and used for both axes: a window 960 high with a drawable 1920 high
// gives 2.
float Window::PixelScale() const { return static_cast<float>(drawable_.y) / static_cast<float>(size_.y); }

void Window::SetTargetFrameRate(int fps) {
  // Neither vsync nor the pacer may hold back a headless window, whatever rate is asked for.
  if (headless_) {
    SDL_GL_SetSwapInterval(0);
    plan_ = {};
    pacer_.SetRate(0);
    return;
  }
  const int refresh = RefreshRate(window_);
  // Probe whether the driver syncs at all before planning with it.
  const bool vsync = vsyncWanted_ && SDL_GL_SetSwapInterval(1) == 0;
  // For 60 fps a 120 Hz display gets a swap interval of 2 without sleeping, and a 144 Hz display
  // an interval of 1 with sleeping.
  plan_ = FramePacer::Choose(vsync, refresh, fps);
  // A driver that accepts an interval of 1 may still refuse a longer one; the plan is then made
  // again without vsync and sleeps for any positive rate.
  if (SDL_GL_SetSwapInterval(plan_.swapInterval) != 0) {
    plan_ = FramePacer::Choose(false, refresh, fps);
    SDL_GL_SetSwapInterval(0);
  }
  pacer_.SetRate(plan_.sleep ? fps : 0);
}

std::span<const WindowEvent> Window::PollEvents() {
  events_.clear();
  // The event taken by WaitForEvent left SDL's queue before those still in it, so it is translated
  // first to keep the order.
  if (waited_) Translate(*waited_);
  waited_.reset();
  SDL_Event e;
  while (SDL_PollEvent(&e)) Translate(e);
  return events_;
}

// Appends to events_ what one SDL event means to the engine: nothing, one event, or a pointer
// release followed by the event that forced it.
void Window::Translate(const SDL_Event& e) {
  WindowEvent out;
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      events_.push_back({WindowEventType::Quit});
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // Updated before the event is filled in, so that the event and later pointer positions
          // use the new sizes.
          RefreshSizes();
          out.type = WindowEventType::Resize;
          out.windowSize = size_;
          out.drawableSize = drawable_;
          events_.push_back(out);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // The release is queued ahead of FocusLost, so a reader sees the pointer let go first.
          ReleasePointer();
          events_.push_back({WindowEventType::FocusLost});
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          events_.push_back({WindowEventType::FocusGained});
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          ReleasePointer();
          events_.push_back({WindowEventType::Hidden});
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          events_.push_back({WindowEventType::Shown});
          break;
        default:
          break;
      }
      break;
    // Phones send their apps to the background without a window event.
    case SDL_APP_WILLENTERBACKGROUND:
    // Both notices can arrive for one trip to the background, so Hidden may be reported twice; the
    // second ReleasePointer finds nothing held.
    case SDL_APP_DIDENTERBACKGROUND:
      ReleasePointer();
      events_.push_back({WindowEventType::Hidden});
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      events_.push_back({WindowEventType::Shown});
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Repeats from a key held down are dropped, so a press gives a single KeyDown.
      if (e.key.repeat) break;
      // Keys without an engine equivalent produce no event.
      if (auto key = KeyFromScancode(e.key.keysym.scancode)) {
        out.type = e.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp;
        out.key = *key;
        events_.push_back(out);
      }
      break;
    default:
      // Pointer input lands here, along with every type not handled above; only what the mapper
      // accepts is queued.
      if (MapSdlPointer(pointer_, e, size_, PixelScale(), out)) events_.push_back(out);
      break;
  }
}

void Window::ReleasePointer() {
  WindowEvent out;
  if (pointer_.Release(PixelScale(), out)) events_.push_back(out);
}

void Window::WaitForEvent(int milliseconds) {
  // There is room for one event, so a second wait before the next poll returns at once instead of
  // overwriting it.
  if (waited_) return;
  // Waiting without taking the event (a null event) loses events pushed
  // after it times out in SDL 2.26; the event taken is kept for the next poll.
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, milliseconds) == 1) waited_ = std::make_shared<SDL_Event>(e);
}

void Window::Present() {
  SDL_GL_SwapWindow(window_);
  framesInFlight_->FramePresented();
  if (!plan_.sleep) return;
  // The clock is read after the swap and the frame tracking, so time spent blocked in them counts
  // towards the frame's period and shortens the sleep.
  const auto wait = pacer_.Next(FramePacer::Clock::now());
  if (wait > FramePacer::Clock::duration::zero()) std::this_thread::sleep_for(wait);
}

void Window::Show() {
  if (!headless_) SDL_ShowWindow(window_);
  // The exchange empties the line, so calling Show again does not log it twice.
  if (!shownLine_.empty()) Log::Info(std::exchange(shownLine_, {}));
}

void Window::SetSystemCursorVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

}  // namespace platform
