#include <SDL2/SDL.h>
#include <dlfcn.h>

#include "platform/render/gl.h"

namespace platform {

// libepoxy resolves each entry point on its first call, and each time asks
// whether the current context is GLX's by looking for a loaded libGL with
// RTLD_NOLOAD: where SDL made an EGL context, none is loaded, and the loader
// searches the library folders for it again, some 0.2 ms an entry point (a
// start-up calls over 70). Loaded once (GLX's small dispatch library, which
// the GLX path has loaded anyway), it is found at once; the context's own
// library still answers every call. Without one, the search stays as it was.
void PrepareGlEntryPoints() { dlopen("libGL.so.1", RTLD_LAZY | RTLD_LOCAL); }

std::string CheckGlContext() {
  if (!SDL_GL_GetCurrentContext()) return "no GL context is current";
  const int version = epoxy_gl_version();
  if (epoxy_is_desktop_gl() ? !epoxy_has_gl_extension("GL_ARB_ES3_compatibility") : version < 30)
    return "the GL context does not offer OpenGL ES 3.0 (version " + std::to_string(version) + ")";
  return {};
}

}  // namespace platform
