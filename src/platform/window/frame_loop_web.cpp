#include <emscripten/emscripten.h>

#include "platform/render/gl.h"
#include "platform/window/frame_loop.h"

namespace platform {
namespace {

std::function<bool()>& Frame() {
  static std::function<bool()> frame;
  return frame;
}

// The page hears of every frame and what it cost (milliseconds in the
// frame's own code), for its loading screen and the benchmark page.
// clang-format off
EM_JS(void, TellPageFrame, (double milliseconds), {
  if (Module.onFrameDrawn) Module.onFrameDrawn(milliseconds);
});

EM_JS(void, TellPageStopped, (), {
  if (Module.onGameStopped) Module.onGameStopped();
});
// clang-format on

// The benchmark page may ask for each frame's drawing to be finished inside
// the frame, so that its cost includes the GPU's work.
// clang-format off
EM_JS(int, FinishEachFrame, (), { return Module.finishEachFrame ? 1 : 0; });
// clang-format on
bool g_finish = false;

void RunOneFrame() {
  const double start = emscripten_get_now();
  const bool goOn = Frame()();
  if (g_finish) glFinish();
  TellPageFrame(emscripten_get_now() - start);
  if (goOn) return;
  emscripten_cancel_main_loop();
  TellPageStopped();
}

}  // namespace

void RunFrames(std::function<bool()> frame) {
  Frame() = std::move(frame);
  g_finish = FinishEachFrame() != 0;
  // Rate 0: the browser's animation frames, which also stop while the tab
  // is hidden. No infinite loop is simulated: that throws a JavaScript
  // exception through the program's stack, and with WebAssembly's own
  // exceptions the stack's cleanups run on the way (destroying what the
  // frames use). The frames start once the caller has returned to the page.
  emscripten_set_main_loop(RunOneFrame, 0, 0);
}

}  // namespace platform
