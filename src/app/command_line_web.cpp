// The browser's command line: the arguments the page hands the program
// (posegame.html gives a player none, and its benchmark mode a run of the
// bot). Only the page calls the program, so it takes the options a page can
// use: no terminal to print --help or --version on, always a canvas (no
// --headless), no screenshots and no editor. They are read here without
// CLI11, whose option machinery is a sixth of the desktop program's code and
// a part of every start. The numbers are checked by command_line.h's rules,
// and the conventions are the desktop's: `--opt VALUE` or `--opt=VALUE`, the
// last of an option given twice counts, and a bad argument is one line
// naming it.
#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "app/command_line.h"

namespace app {
namespace {

using Reader = std::function<std::string(const std::string&)>;  // the problem with a value, or ""

/// A number for which `rule` holds, into `target`.
template <class T>
Reader Number(std::optional<T>& target, NumberRule<T> rule) {
  return [&target, rule](const std::string& text) -> std::string {
    T value{};
    std::string problem = platform::cli::ReadNumber<T>(text, rule.what, rule.accept, value);
    if (problem.empty()) target = value;
    return problem;
  };
}

Reader Path(std::filesystem::path& target) {
  return [&target](const std::string& text) -> std::string {
    if (text.empty()) return "needs a value that is not empty";
    target = text;
    return {};
  };
}

Reader Level(platform::LogLevel& target) {
  return [&target](const std::string& name) -> std::string {
    const std::optional<platform::LogLevel> level = platform::cli::LogLevelNamed(name);
    if (!level) return "needs one of error, warning, info, debug; got '" + name + "'";
    target = *level;
    return {};
  };
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  Options& o = line.options;
  using platform::LogLevel;
  const std::pair<std::string_view, std::function<void()>> flags[] = {
      {"--autoplay", [&o] { o.autoplay = true; }},           {"-q", [&o] { o.logLevel = LogLevel::Error; }},
      {"--quiet", [&o] { o.logLevel = LogLevel::Error; }},   {"-v", [&o] { o.logLevel = LogLevel::Debug; }},
      {"--verbose", [&o] { o.logLevel = LogLevel::Debug; }},
  };
  const std::pair<std::string_view, Reader> valued[] = {
      {"--levels", Number(o.levels, kLevelsRule)},
      {"--frames", Number(o.frames, kFramesRule)},
      {"--fixed-dt", Number(o.fixedDt, kFixedDtRule)},
      {"--seed", Number(o.seed, kSeedRule)},
      {"--data-dir", Path(o.dataDir)},
      {"--scene-list", Path(o.sceneList)},
      {"--log-level", Level(o.logLevel)},
  };
  std::string problem;
  for (std::size_t i = 0; i < args.size() && problem.empty(); ++i) {
    std::string name = args[i];
    std::optional<std::string> value;
    if (const std::size_t equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.resize(equals);
    }
    const auto flag = std::find_if(std::begin(flags), std::end(flags), [&](const auto& f) { return f.first == name; });
    const auto option =
        std::find_if(std::begin(valued), std::end(valued), [&](const auto& v) { return v.first == name; });
    if (flag != std::end(flags) && !value) {
      flag->second();
    } else if (flag != std::end(flags)) {
      problem = name + ": takes no value";
    } else if (option == std::end(valued)) {
      problem = "'" + args[i] + "' is not an argument the game takes in the browser";
    } else if (!value && (i + 1 == args.size() || args[i + 1].rfind("--", 0) == 0)) {
      problem = name + ": needs a value";
    } else if (std::string why = option->second(value ? *value : args[++i]); !why.empty()) {
      problem = name + ": " + why;
    }
  }
  if (problem.empty()) {
    line.outcome.run = true;
  } else {
    line.outcome.exitCode = 2;
    line.outcome.err = "posegame: " + problem + "\n";
  }
  return line;
}

}  // namespace app
