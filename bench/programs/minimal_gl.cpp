// The reference for the game's start-up time and memory: the least a
// program can do to show frames with the game's kind of context, an SDL2
// window (offscreen with --headless, as the game's headless runs) with an
// OpenGL ES 3.0 context of the same attributes, cleared and presented each
// frame with at most two frames queued in the driver.
//
//   minimal_gl [--headless] [--frames N] [--triangle]
//
// --triangle also builds one shader program and draws one triangle a frame:
// the least any drawing program pays, since a driver that compiles shaders
// on the CPU (Mesa's llvmpipe) maps its compiler in with the first one.
//
// Prints "first_frame_ns T" once the first frame is drawn and presented,
// T being CLOCK_MONOTONIC, so that the caller can measure from before it
// started the process; then "peak_rss_kb K" at the end.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

long long MonotonicNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

long PeakRssKb() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  long kb = 0;
  while (std::fgets(line, sizeof line, f))
    if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
  std::fclose(f);
  return kb;
}

// One program, one triangle given by its vertex index: no buffer to fill.
GLuint BuildTriangleProgram() {
  const char* vertex =
      "#version 300 es\n"
      "void main() {\n"
      "  vec2 corners[3] = vec2[3](vec2(-0.5, -0.5), vec2(0.5, -0.5), vec2(0.0, 0.5));\n"
      "  gl_Position = vec4(corners[gl_VertexID], 0.0, 1.0);\n"
      "}\n";
  const char* fragment =
      "#version 300 es\n"
      "precision mediump float;\n"
      "out vec4 color;\n"
      "void main() { color = vec4(1.0, 0.8, 0.2, 1.0); }\n";
  GLuint program = glCreateProgram();
  for (auto [type, source] : {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, fragment}}) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader);
  }
  glLinkProgram(program);
  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) {
    std::fprintf(stderr, "the triangle's shader program did not link\n");
    std::exit(1);
  }
  return program;
}

}  // namespace

int main(int argc, char** argv) {
  bool headless = false;
  bool triangle = false;
  long frames = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--headless") == 0)
      headless = true;
    else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
      frames = std::atol(argv[++i]);
    else if (std::strcmp(argv[i], "--triangle") == 0)
      triangle = true;
    else {
      std::fprintf(stderr, "usage: %s [--headless] [--frames N] [--triangle]\n", argv[0]);
      return 2;
    }
  }
  if (headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "cannot start SDL video: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (headless ? SDL_WINDOW_HIDDEN : 0);
  SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, flags);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "cannot open an OpenGL ES 3.0 window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetSwapInterval(headless ? 0 : 1);
  GLuint program = 0, vertexArray = 0;
  if (triangle) {
    program = BuildTriangleProgram();
    glGenVertexArrays(1, &vertexArray);
  }
  GLsync inFlight[2] = {};
  for (long frame = 0; frame < frames; ++frame) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    glClearColor(0.42f, 0.66f, 0.96f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (triangle) {
      glUseProgram(program);
      glBindVertexArray(vertexArray);
      glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    SDL_GL_SwapWindow(window);
    GLsync& slot = inFlight[frame % 2];
    if (slot) {
      glClientWaitSync(slot, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ULL);
      glDeleteSync(slot);
    }
    slot = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (frame == 0) {
      glFinish();
      std::printf("first_frame_ns %lld\n", MonotonicNs());
      std::fflush(stdout);
    }
  }
  for (GLsync s : inFlight)
    if (s) glDeleteSync(s);
  std::printf("peak_rss_kb %ld\n", PeakRssKb());
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
