// The command line of posegame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  bool autoplay = false;
  bool help = false;
  std::filesystem::path dataDir;        // empty: the per-user data folder
  std::filesystem::path sceneList;      // empty: the installed assets/scenes/scenes.json
  std::filesystem::path screenshotDir;  // empty: no screenshots
  std::optional<int64_t> frames;
  std::optional<int> levels;
  std::optional<float> fixedDt;
  std::optional<uint64_t> seed;
};

/// Parses argv; on a bad argument returns nullopt and sets `error` to a line
/// that names the argument and what is wrong with it.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

std::string UsageText();

}  // namespace app
