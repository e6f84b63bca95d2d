// The conventions every program of the game keeps on its command line, after
// GNU's: --help and --version print to standard output and exit 0, a bad
// argument prints one line naming it to standard error and exits 2, an
// option given twice keeps its last value, and --log-level, -q and -v choose
// what the log prints. Options are declared with CLI11, so `--opt VALUE` and
// `--opt=VALUE` both work.
#pragma once

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/base/log.h"
#include "platform/base/number_chars.h"
#include "platform/cli/outcome.h"

namespace platform::cli {

/// The version of the project, as its build declares it.
const char* Version();

/// A program's option table with the conventions above set up; the caller
/// adds its options, then AddStandardOptions.
std::unique_ptr<CLI::App> NewApp(const std::string& program, const std::string& description);

/// Adds -h/--help, --version and the log options (--log-level LEVEL, -q, -v);
/// `level` receives the chosen level.
void AddStandardOptions(CLI::App& app, LogLevel& level);

/// An option whose value is kept only when given.
template <class T>
CLI::Option* AddOptional(CLI::App& app, const std::string& name, std::optional<T>& target,
                         const std::string& description) {
  return app.add_option_function<T>(
      name, [&target](const T& value) { target = value; }, description);
}

/// Accepts a number of type T written out whole (no trailing text, finite)
/// for which `accept` holds; otherwise "needs WHAT, got 'TEXT'".
template <class T>
CLI::Validator Number(std::string what, std::function<bool(T)> accept = {}) {
  return CLI::Validator(
      [what, accept](std::string& text) {
        T value{};
        return ReadNumber(text, what, accept, value);
      },
      "", "Number");
}

/// Refuses an empty value (`--data-dir ""`).
CLI::Validator NonEmpty();

/// Accepts one of `choices`; otherwise names them.
CLI::Validator OneOf(std::vector<std::string> choices);

/// Parses `args` (without the program name) against `app`.
Outcome Parse(CLI::App& app, const std::vector<std::string>& args);

}  // namespace platform::cli
