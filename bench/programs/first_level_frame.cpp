// The game's start-up time: posegame's own start (data folder, engine, window
// and renderer, the scene list, the boot scene) up to the first frame of the
// first level drawn and presented, headless.
//
//   first_level_frame [--data-dir DIR]
//
// Prints "first_frame_ns T" at that moment, T being CLOCK_MONOTONIC, so that
// the caller can measure from before it started the process, as it does for
// minimal_gl.
#include <time.h>

#include <cstdio>
#include <string>

#include "app/game_app.h"
#include "app/window_loop.h"
#include "platform/base/log.h"
#include "platform/render/renderer.h"

int main(int argc, char** argv) {
  app::Options options;
  options.headless = true;
  if (argc == 3 && std::string(argv[1]) == "--data-dir") {
    options.dataDir = argv[2];
  } else if (argc != 1) {
    std::fprintf(stderr, "usage: %s [--data-dir DIR]\n", argv[0]);
    return 2;
  }
  platform::Log::SetConsoleLevel(platform::LogLevel::Warning);
  app::GameApp game(options);
  if (std::string failure = game.Init(); !failure.empty()) {
    std::fprintf(stderr, "%s\n", failure.c_str());
    return 1;
  }
  // The frame in which a level is the active scene draws it.
  const float dt = 1.0f / 60;
  for (int frame = 0; frame < 600; ++frame) {
    const bool level = game.engine().activeScene() && game.engine().activeScene()->buildIndex() >= 1;
    if (!game.StepOnce(dt)) break;
    if (!level) continue;
    game.window().renderer().Finish();
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    std::printf("first_frame_ns %lld\n", static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
    return 0;
  }
  std::fprintf(stderr, "no level frame within 600 frames\n");
  return 1;
}
