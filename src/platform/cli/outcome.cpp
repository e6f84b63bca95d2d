#include "platform/cli/outcome.h"

#include <cstdio>

namespace platform::cli {

std::string ErrorText(const std::string& program, const std::string& problem) {
  return program + ": " + problem + "\nTry '" + program + " --help' for more information.\n";
}

int Report(const Outcome& outcome) {
  std::fputs(outcome.out.c_str(), stdout);
  std::fputs(outcome.err.c_str(), stderr);
  return outcome.exitCode;
}

}  // namespace platform::cli
