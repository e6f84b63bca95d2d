// The command line of posegame: one table of options in command_line.cpp,
// parsed with the conventions of platform/cli.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/cli/command_line.h"

namespace app {

struct Options {
  bool headless = false;
  bool autoplay = false;
  std::filesystem::path dataDir;        // empty: the per-user data folder
  std::filesystem::path sceneList;      // empty: the installed assets/scenes/scenes.json
  std::filesystem::path screenshotDir;  // empty: no screenshots
  std::optional<int64_t> frames;
  std::optional<int> levels;
  std::optional<float> fixedDt;
  std::optional<uint64_t> seed;
  platform::LogLevel logLevel = platform::LogLevel::Info;
};

struct CommandLine {
  Options options;
  platform::cli::Outcome outcome;  // outcome.run: play with `options`
};

/// Parses the arguments (without the program name).
CommandLine ParseCommandLine(const std::vector<std::string>& args);

/// The --help text.
std::string UsageText();

}  // namespace app
