// posegame-save: inspect and edit save files from the command line.
#include <iostream>
#include <string>
#include <vector>

#include "framework/save/save_tool.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return framework::save::RunSaveTool(args, std::cout, std::cerr);
}
