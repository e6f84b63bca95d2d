#include <SDL2/SDL.h>

#include "platform/render/gl.h"

namespace platform {

std::string CheckGlContext() {
  if (!SDL_GL_GetCurrentContext()) return "no GL context is current";
  const int version = epoxy_gl_version();
  if (epoxy_is_desktop_gl() ? !epoxy_has_gl_extension("GL_ARB_ES3_compatibility") : version < 30)
    return "the GL context does not offer OpenGL ES 3.0 (version " + std::to_string(version) + ")";
  return {};
}

}  // namespace platform
