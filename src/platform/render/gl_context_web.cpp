/*
 * Reports whether a WebGL context is current, without checking its version.
 */
#include <emscripten/html5.h>

#include "platform/render/gl.h"

namespace platform {

std::string CheckGlContext() {
  if (emscripten_webgl_get_current_context() == 0) return "no WebGL context is current";
  return {};
}

}  // namespace platform
