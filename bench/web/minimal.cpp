// The smallest WebGL2 program emscripten makes, the benchmark page's
// reference: a canvas laid out as the game lays out its own, a context with
// the game's attributes, and one clear per browser frame. Frame costs go to
// the page as the game's do (Module.onFrameDrawn).
#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace {

// clang-format off
EM_JS(void, TellPageFrame, (double milliseconds), {
  if (Module.onFrameDrawn) Module.onFrameDrawn(milliseconds);
});

EM_JS(int, FinishEachFrame, (), { return Module.finishEachFrame ? 1 : 0; });

EM_JS(void, ViewportSize, (double* width, double* height), {
  setValue(width, window.innerWidth, "double");
  setValue(height, window.innerHeight, "double");
});
// clang-format on

bool g_finish = false;
int g_frame = 0;

void Frame() {
  const double start = emscripten_get_now();
  const float shade = float(g_frame++ % 120) / 120.0f;
  glClearColor(0.45f, 0.6f + 0.2f * shade, 0.95f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  if (g_finish) glFinish();
  TellPageFrame(emscripten_get_now() - start);
}

}  // namespace

int main() {
  double width = 0, height = 0;
  ViewportSize(&width, &height);
  const double cssWidth = std::min(width, std::floor(height * 9.0 / 16.0));
  const double density = std::max(emscripten_get_device_pixel_ratio(), 1.0);
  emscripten_set_element_css_size("#canvas", cssWidth, height);
  emscripten_set_canvas_element_size("#canvas", int(std::lround(cssWidth * density)),
                                     int(std::lround(height * density)));
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_TRUE;
  attributes.antialias = EM_FALSE;
  attributes.premultipliedAlpha = EM_FALSE;
  attributes.enableExtensionsByDefault = EM_FALSE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attributes);
  if (context <= 0) return 1;
  emscripten_webgl_make_context_current(context);
  glViewport(0, 0, int(std::lround(cssWidth * density)), int(std::lround(height * density)));
  g_finish = FinishEachFrame() != 0;
  emscripten_set_main_loop(Frame, 0, 1);
}
