// The game's window in a browser page: a WebGL2 context on the page's
// #canvas, which is laid out as a portrait column filling the viewport's
// height (the whole viewport on a phone held upright; centred between bands
// on a landscape screen) and drawn at the device's pixel density. Touch and
// mouse become the one primary pointer; the page does not scroll, zoom or
// select while the game is touched. The browser's animation frames present
// and pace the frames; the tab going to the background and coming back are
// the window's Hidden and Shown.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "platform/base/log.h"
#include "platform/window/window.h"

namespace platform {
namespace {

constexpr const char* kCanvas = "#canvas";
/// The widest the game's column gets, width over height: a phone upright.
constexpr double kPortraitAspect = 9.0 / 16.0;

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

EM_JS(void, TellPage, (const char* problem), {
  if (Module.showProblem) Module.showProblem(UTF8ToString(problem));
});
// clang-format on

// What the page's callbacks gather between frames, for the one window.
struct PageState {
  Window* window = nullptr;
  std::vector<WindowEvent> pending;
  PointerMapper pointer;
  glm::ivec2 size{1}, drawable{1};
  Vec2 origin{0};  // the canvas's top-left corner in the viewport, CSS pixels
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
  emscripten_set_canvas_element_size(kCanvas, drawable.x, drawable.y);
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
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_TRUE;
  attributes.antialias = options.samples > 0;
  attributes.premultipliedAlpha = EM_FALSE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
  if (context <= 0) return fail("this browser offers no WebGL2");
  emscripten_webgl_make_context_current(context);

  std::unique_ptr<Window> w(new Window());
  w->context_ = reinterpret_cast<void*>(context);
  w->samples_ = attributes.antialias ? 4 : 0;
  w->vsyncWanted_ = options.vsync;
  w->plan_.swapInterval = 1;  // animation frames follow the display
  w->framesInFlight_ = std::make_unique<FramesInFlight>();
  g_page = {};
  g_page.window = w.get();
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
  std::string line = "window: browser canvas " + std::to_string(w->size_.x) + "x" + std::to_string(w->size_.y) +
                     " (drawable " + std::to_string(w->drawable_.x) + "x" + std::to_string(w->drawable_.y) +
                     "), WebGL2" + (attributes.antialias ? ", antialiased" : "");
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
  framesInFlight_.reset();  // its fences belong to the context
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
  return events_;
}

// The browser shows what was drawn when the animation frame returns.
void Window::Present() { framesInFlight_->FramePresented(); }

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
