// posegame: the pose game. See --help.
#include <clocale>
#include <cstdio>
#include <locale>
#include <memory>
#include <stdexcept>

#include "app/command_line.h"
#include "app/edit_session.h"
#include "app/game_app.h"

int main(int argc, char** argv) {
  // Duration and vector texts follow the player's language through the C++
  // global locale; money texts do not depend on it. The C library stays in
  // "C" so that files and logs never change with the language. A language
  // the system cannot provide keeps "C" throughout. The browser build's C
  // library gives every language the symbols of "C": nothing to install, and
  // building the locale would only hold the page's first frame back.
#ifndef __EMSCRIPTEN__
  try {
    std::locale::global(std::locale(""));
  } catch (const std::runtime_error&) {
  }
#endif
  std::setlocale(LC_ALL, "C");
  const app::CommandLine line = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!line.outcome.run) return platform::cli::Report(line.outcome);
  platform::Log::SetConsoleLevel(line.options.logLevel);
#ifdef POSEGAME_WITH_EDITOR
  if (!line.options.newLevel.empty()) return app::MakeNewLevel(line.options);
#endif
  auto game = std::make_unique<app::GameApp>(line.options);
  if (std::string failure = game->Init(); !failure.empty()) {
    std::fprintf(stderr, "posegame: %s\n", failure.c_str());
    return 1;
  }
#ifdef __EMSCRIPTEN__
  // In the browser Run hands the frames to the page and returns, and main
  // returns while the game plays on: the game lives as long as the page.
  game->Run();
  game.release();
  return 0;
#else
  return game->Run();
#endif
}
