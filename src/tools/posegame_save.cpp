// posegame-save: inspect and edit save files from the command line. See --help.
#include <iostream>
#include <string>
#include <vector>

#include "framework/save/save_tool.h"

int main(int argc, char** argv) {
  const auto line = framework::save::ParseSaveToolCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!line.outcome.run) return platform::cli::Report(line.outcome);
  platform::Log::SetConsoleLevel(line.command.logLevel);
  return framework::save::RunSaveToolCommand(line.command, std::cout, std::cerr);
}
