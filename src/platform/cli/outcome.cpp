/*
 * Turns a bad argument into text, matches log level names and writes an outcome to the standard
 * streams, leaving the exit to the caller.
 */
#include "platform/cli/outcome.h"

#include <cstdio>

namespace platform::cli {

std::string ErrorText(const std::string& program, const std::string& problem) {
  return program + ": " + problem + "\nTry '" + program + " --help' for more information.\n";
}

std::optional<LogLevel> LogLevelNamed(std::string_view name) {
  // Names are compared exactly with what LevelName returns, with no case folding.
  for (LogLevel level : {LogLevel::Error, LogLevel::Warning, LogLevel::Info, LogLevel::Debug})
    if (name == LevelName(level)) return level;
  return std::nullopt;
}

int Report(const Outcome& outcome) {
  std::fputs(outcome.out.c_str(), stdout);
  std::fputs(outcome.err.c_str(), stderr);
  return outcome.exitCode;
}

}  // namespace platform::cli
