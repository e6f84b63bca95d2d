// posegame: the pose game. See --help.
#include <cstdio>

#include "app/command_line.h"
#include "app/game_app.h"

int main(int argc, char** argv) {
  std::string error;
  auto options = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "posegame: %s\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(app::UsageText().c_str(), stdout);
    return 0;
  }
  app::GameApp game(*options);
  if (std::string failure = game.Init(); !failure.empty()) {
    std::fprintf(stderr, "posegame: %s\n", failure.c_str());
    return 1;
  }
  return game.Run();
}
