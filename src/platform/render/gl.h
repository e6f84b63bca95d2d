// The OpenGL ES 3.0 entry points: through libepoxy on the desktop, WebGL2's
// own in the browser build.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <string>

namespace platform {

/// Empty when a GL context offering OpenGL ES 3.0 (or WebGL2) is current on
/// this thread, otherwise why not, in one line.
std::string CheckGlContext();

#ifndef __EMSCRIPTEN__
/// Once SDL has made a context current, before the first GL call: keeps
/// libepoxy's look-up of each entry point cheap.
void PrepareGlEntryPoints();
#endif

}  // namespace platform
