// The game's window in a browser page: a WebGL2 context on the page's
// #canvas, which is laid out as a portrait column filling the viewport's
// height (the whole viewport on a phone held upright; centred between bands
// on a landscape screen), drawn at the device's pixel density and laid out
// again when the viewport, the orientation or the density changes. Touch and
// mouse become the one primary pointer; the page does not scroll, zoom or
// select while the game is touched. The browser's animation frames present
// and pace the frames; the tab going to the background and coming back are
// the window's Hidden and Shown.
//
// The canvas's own drawing buffer is not multisampled: a multisampled one is
// allocated as the context is made, and on a software GPU at phone density
// that alone delays the first frame by tens of milliseconds. The first frame
// draws straight onto the canvas; from the second on, the frames draw into a
// multisampled framebuffer of ours that Present resolves onto the canvas, so
// every later frame looks as a multisampled canvas would.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "platform/base/log.h"
#include "platform/render/gl.h"
#include "platform/window/window.h"

namespace platform {
namespace {

constexpr const char* kCanvas = "#canvas";
/// The widest the game's column gets, width over height: a phone upright.
constexpr double kPortraitAspect = 9.0 / 16.0;

/// What the page calls back into.
using Callback = void (*)();

// clang-format off
EM_JS(void, ViewportSize, (double* width, double* height), {
  setValue(width, window.innerWidth, "double");
  setValue(height, window.innerHeight, "double");
});

EM_JS(void, CanvasOrigin, (double* left, double* top), {
  const rect = document.querySelector("#canvas").getBoundingClientRect();
  setValue(left, rect.left, "double");
  setValue(top, rect.top, "double");
});

// The device's pixel ratio changes without a resize when the window moves to
// a screen of another density or the browser zooms: a media query on the
// present resolution stops matching then. After each change the query is
// made again for the new ratio.
EM_JS(void, WatchPixelRatio, (Callback changed), {
  const watch = Module.posegamePixelRatio = {query: null, listener: null};
  const arm = function() {
    watch.query = matchMedia("(resolution: " + devicePixelRatio + "dppx)");
    watch.listener = function() {
      watch.query.removeEventListener("change", watch.listener);
      arm();
      getWasmTableEntry(changed)();
    };
    watch.query.addEventListener("change", watch.listener);
  };
  arm();
});

EM_JS(void, StopWatchingPixelRatio, (), {
  const watch = Module.posegamePixelRatio;
  if (watch) watch.query.removeEventListener("change", watch.listener);
  Module.posegamePixelRatio = null;
});

EM_JS(void, TellPage, (const char* problem), {
  if (Module.showProblem) Module.showProblem(UTF8ToString(problem));
});
// clang-format on

// The multisampled framebuffer the frames draw into once the first frame
// is shown, at the canvas's drawable size.
class SampledFramebuffer {
 public:
  ~SampledFramebuffer() { Release(); }

  /// Binds the framebuffer at `size`, (re)allocating it first; false when
  /// the context cannot make one, which is then released.
  bool Bind(glm::ivec2 size, int samples) {
    if (framebuffer_ == 0 || size != size_) Allocate(size, samples);
    if (framebuffer_ != 0) glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return framebuffer_ != 0;
  }

  /// Resolves what was drawn onto the canvas, then lets the driver drop the
  /// samples: the next frame clears them anyway.
  void ResolveToCanvas() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    const GLenum attachments[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_STENCIL_ATTACHMENT};
    glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, 2, attachments);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  void Release() {
    if (framebuffer_ == 0) return;
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(2, buffers_);
    framebuffer_ = 0;
    buffers_[0] = buffers_[1] = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

 private:
  void Allocate(glm::ivec2 size, int samples) {
    Release();
    glGenRenderbuffers(2, buffers_);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers_[0]);
    // The canvas has no alpha (RGB8): a resolve needs the same format.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGB8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers_[1]);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers_[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffers_[1]);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Release();
      return;
    }
    size_ = size;
  }

  GLuint framebuffer_ = 0;
  GLuint buffers_[2] = {0, 0};  // colour, depth and stencil
  glm::ivec2 size_{0};
};

// What the page's callbacks gather between frames, for the one window.
struct PageState {
  Window* window = nullptr;
  std::vector<WindowEvent> pending;
  PointerMapper pointer;
  glm::ivec2 size{1}, drawable{1};
  Vec2 origin{0};         // the canvas's top-left corner in the viewport, CSS pixels
  int samplesWanted = 0;  // 0 once the framebuffer proved impossible
  int framesPresented = 0;
  std::unique_ptr<SampledFramebuffer> sampled;
};
PageState g_page;

float PixelScale() { return float(g_page.drawable.y) / float(std::max(g_page.size.y, 1)); }

// Sizes the canvas to the viewport and reports the sizes that changed.
void Layout() {
  double viewportWidth = 0, viewportHeight = 0;
  ViewportSize(&viewportWidth, &viewportHeight);
  viewportWidth = std::max(viewportWidth, 1.0);
  viewportHeight = std::max(viewportHeight, 1.0);
  const double cssWidth = std::min(viewportWidth, std::floor(viewportHeight * kPortraitAspect));
  const double cssHeight = viewportHeight;
  const double density = std::max(emscripten_get_device_pixel_ratio(), 1.0);
  const glm::ivec2 size(int(std::lround(cssWidth)), int(std::lround(cssHeight)));
  const glm::ivec2 drawable(int(std::lround(cssWidth * density)), int(std::lround(cssHeight * density)));
  emscripten_set_element_css_size(kCanvas, cssWidth, cssHeight);
  // Setting a canvas's size clears it and remakes its buffers even when the
  // size stays; the page has usually given it this size already.
  int nowX = 0, nowY = 0;
  emscripten_get_canvas_element_size(kCanvas, &nowX, &nowY);
  if (nowX != drawable.x || nowY != drawable.y) emscripten_set_canvas_element_size(kCanvas, drawable.x, drawable.y);
  double left = 0, top = 0;
  CanvasOrigin(&left, &top);
  g_page.origin = Vec2(float(left), float(top));
  if (size == g_page.size && drawable == g_page.drawable) return;
  g_page.size = glm::max(size, glm::ivec2(1));
  g_page.drawable = glm::max(drawable, glm::ivec2(1));
  WindowEvent e;
  e.type = WindowEventType::Resize;
  e.windowSize = g_page.size;
  e.drawableSize = g_page.drawable;
  g_page.pending.push_back(e);
}

// A point of the viewport (CSS pixels from its top-left) in window pixels
// from the canvas's bottom-left corner.
Vec2 FromClient(long x, long y) {
  return Vec2(float(x) - g_page.origin.x, float(g_page.size.y) - (float(y) - g_page.origin.y));
}

void Pointer(PointerSource source, PointerPhase phase, long id, long x, long y) {
  WindowEvent out;
  if (g_page.pointer.Map(source, phase, id, FromClient(x, y), PixelScale(), out)) g_page.pending.push_back(out);
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
  const PointerPhase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? PointerPhase::Down
                             : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? PointerPhase::Move
                                                                  : PointerPhase::Up;  // end, cancel
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (t.isChanged) Pointer(PointerSource::Touch, phase, t.identifier, t.clientX, t.clientY);
  }
  // No scrolling, zooming, selecting, nor mouse events made up from the
  // touch; a cancel cannot be refused.
  return type != EMSCRIPTEN_EVENT_TOUCHCANCEL;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    Pointer(PointerSource::Mouse, PointerPhase::Move, 0, e->clientX, e->clientY);
    return EM_FALSE;
  }
  if (e->button != 0) return EM_FALSE;
  Pointer(PointerSource::Mouse, type == EMSCRIPTEN_EVENT_MOUSEDOWN ? PointerPhase::Down : PointerPhase::Up, 0,
          e->clientX, e->clientY);
  return type == EMSCRIPTEN_EVENT_MOUSEDOWN;  // no text selection from a drag on the canvas
}

std::optional<Key> KeyFromCode(const char* code) {
  if (std::strncmp(code, "Key", 3) == 0 && code[3] >= 'A' && code[3] <= 'Z' && code[4] == 0)
    return Key(int(Key::A) + (code[3] - 'A'));
  struct Named {
    const char* code;
    Key key;
  };
  static constexpr Named kKeys[] = {{"Space", Key::Space},       {"Escape", Key::Escape},  {"Enter", Key::Enter},
                                    {"NumpadEnter", Key::Enter}, {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right},
                                    {"ArrowUp", Key::Up},        {"ArrowDown", Key::Down}};
  for (const Named& k : kKeys)
    if (std::strcmp(code, k.code) == 0) return k.key;
  return std::nullopt;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void*) {
  const auto key = KeyFromCode(e->code);
  if (!key) return EM_FALSE;  // the browser's own keys keep working
  if (!e->repeat) {
    WindowEvent out;
    out.type = type == EMSCRIPTEN_EVENT_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp;
    out.key = *key;
    g_page.pending.push_back(out);
  }
  return EM_TRUE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void*) {
  Layout();
  return EM_FALSE;
}

void OnPixelRatio() { Layout(); }

EM_BOOL OnOrientation(int, const EmscriptenOrientationChangeEvent*, void*) {
  Layout();
  return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  if (!e->hidden) Layout();  // the screen may have turned meanwhile
  WindowEvent release;
  if (e->hidden && g_page.pointer.Release(PixelScale(), release)) g_page.pending.push_back(release);
  g_page.pending.push_back({e->hidden ? WindowEventType::Hidden : WindowEventType::Shown});
  return EM_FALSE;
}

EM_BOOL OnContextLost(int, const void*, void*) {
  emscripten_pause_main_loop();
  TellPage("The browser took the game's graphics away. Reload the page to go on; your progress is kept.");
  return EM_TRUE;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
  const auto fail = [&](std::string why) -> std::unique_ptr<Window> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  if (g_page.window) return fail("a window is already open");
  // The page makes the canvas's context with these attributes while the
  // program downloads (posegame.html); creating it here then takes that one.
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_TRUE;
  attributes.antialias = EM_FALSE;  // see SampledFramebuffer
  attributes.premultipliedAlpha = EM_FALSE;
  // WebGL2 itself is all the renderer uses; turning on every extension the
  // browser offers costs the start a round trip to the GPU process for each.
  attributes.enableExtensionsByDefault = EM_FALSE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
  if (context <= 0) return fail("this browser offers no WebGL2");
  emscripten_webgl_make_context_current(context);

  std::unique_ptr<Window> w(new Window());
  w->context_ = reinterpret_cast<void*>(context);
  w->vsyncWanted_ = options.vsync;
  w->plan_.swapInterval = 1;  // animation frames follow the display
  w->framesInFlight_ = std::make_unique<FramesInFlight>();
  g_page = {};
  g_page.window = w.get();
  if (options.samples > 0) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    g_page.samplesWanted = std::min(options.samples, int(most));
  }
  Layout();
  g_page.pending.clear();  // the first sizes are the window's own, not a resize
  w->size_ = g_page.size;
  w->drawable_ = g_page.drawable;

  emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  // Down on the canvas; moves and the release wherever the mouse goes.
  emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnResize);
  emscripten_set_orientationchange_callback(nullptr, EM_FALSE, OnOrientation);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  emscripten_set_webglcontextlost_callback(kCanvas, nullptr, EM_FALSE, OnContextLost);
  WatchPixelRatio(OnPixelRatio);
  std::string line =
      "window: browser canvas " + std::to_string(w->size_.x) + "x" + std::to_string(w->size_.y) + " (drawable " +
      std::to_string(w->drawable_.x) + "x" + std::to_string(w->drawable_.y) + "), WebGL2" +
      (g_page.samplesWanted > 0 ? ", " + std::to_string(g_page.samplesWanted) + "x multisampling after the first frame"
                                : "");
  if (options.hidden)
    w->shownLine_ = std::move(line);
  else
    Log::Info(line);
  return w;
}

Window::~Window() {
  const char* targets[] = {kCanvas, EMSCRIPTEN_EVENT_TARGET_WINDOW};
  for (const char* target : targets) {
    emscripten_set_touchstart_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(target, nullptr, EM_TRUE, nullptr);
  }
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_orientationchange_callback(nullptr, EM_FALSE, nullptr);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
  StopWatchingPixelRatio();
  framesInFlight_.reset();  // its fences and the framebuffer belong to the context
  g_page.sampled.reset();
  if (context_) emscripten_webgl_destroy_context(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE(reinterpret_cast<intptr_t>(context_)));
  g_page = {};
}

void Window::RefreshSizes() {
  size_ = g_page.size;
  drawable_ = g_page.drawable;
}

std::string Window::Driver() const { return "browser"; }

float Window::PixelScale() const { return static_cast<float>(drawable_.y) / static_cast<float>(size_.y); }

// The browser's animation frames set the pace.
void Window::SetTargetFrameRate(int) {}

std::span<const WindowEvent> Window::PollEvents() {
  events_.swap(g_page.pending);
  g_page.pending.clear();
  RefreshSizes();
  // A frame starts here: from the second on, into the multisampled buffer.
  if (g_page.samplesWanted > 0 && g_page.framesPresented > 0) {
    if (!g_page.sampled) g_page.sampled = std::make_unique<SampledFramebuffer>();
    if (g_page.sampled->Bind(drawable_, g_page.samplesWanted)) {
      samples_ = g_page.samplesWanted;
    } else {
      Log::Warning("window: this WebGL2 cannot multisample " + std::to_string(drawable_.x) + "x" +
                   std::to_string(drawable_.y) + " pixels; the game draws without");
      g_page.sampled.reset();
      g_page.samplesWanted = samples_ = 0;
    }
  }
  return events_;
}

// The browser shows what was drawn when the animation frame returns.
void Window::Present() {
  if (samples_ > 0) g_page.sampled->ResolveToCanvas();
  ++g_page.framesPresented;
  framesInFlight_->FramePresented();
}

// The browser's next animation frame is the wait; nothing can block here.
void Window::WaitForEvent(int) {}

// The canvas is the page's, always in view.
void Window::Show() {
  if (!shownLine_.empty()) Log::Info(std::exchange(shownLine_, {}));
}

void Window::SetSystemCursorVisible(bool visible) {
  // clang-format off
  EM_ASM({ document.querySelector("#canvas").style.cursor = $0 ? "" : "none"; }, visible);
  // clang-format on
}

void Window::SetTitle(const std::string& title) { emscripten_set_window_title(title.c_str()); }

}  // namespace platform
