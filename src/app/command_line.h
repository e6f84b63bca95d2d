// The command line of posegame: one table of options in command_line.cpp,
// parsed with the conventions of platform/cli; in the browser build the
// arguments its page gives, read by command_line_web.cpp.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/cli/outcome.h"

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
  std::filesystem::path edit;        // a level to open in the editor
  std::filesystem::path editScript;  // editor commands to run on it, then exit
  std::string newLevel;              // the name of a level to make, then exit
};

/// The ranges of the numeric options: a frame step from 1 ms to 100 ms
/// (shorter steps would make a run of a few levels take millions of frames),
/// and a run of at most a million levels.
inline constexpr float kMinFixedDt = 0.001f;
inline constexpr float kMaxFixedDt = 0.1f;
inline constexpr int kMaxLevels = 1000000;

/// What a numeric option accepts, worded for its error line; the desktop's
/// and the browser's readers of the command line check the same rules.
template <class T>
struct NumberRule {
  const char* what;
  bool (*accept)(T);
};
inline constexpr NumberRule<int> kLevelsRule{"a whole number from 1 to 1000000",
                                             [](int n) { return n >= 1 && n <= kMaxLevels; }};
inline constexpr NumberRule<int64_t> kFramesRule{"a positive whole number", [](int64_t n) { return n > 0; }};
inline constexpr NumberRule<float> kFixedDtRule{"seconds from 0.001 to 0.1",
                                                [](float dt) { return dt >= kMinFixedDt && dt <= kMaxFixedDt; }};
inline constexpr NumberRule<uint64_t> kSeedRule{"a whole number from 0 to 18446744073709551615",
                                                [](uint64_t) { return true; }};

struct CommandLine {
  Options options;
  platform::cli::Outcome outcome;  // outcome.run: play with `options`
};

/// Parses the arguments (without the program name).
CommandLine ParseCommandLine(const std::vector<std::string>& args);

#ifndef __EMSCRIPTEN__
/// The --help text.
std::string UsageText();
#endif

}  // namespace app
