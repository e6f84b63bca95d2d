// What a parsed command line asks for, how a program reports it, and how a
// number argument is read: the part of the conventions of command_line.h
// that needs no option table, for a program that reads its arguments without
// CLI11 (the browser build's, whose arguments come from its page).
#pragma once

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "platform/base/log.h"
#include "platform/base/number_chars.h"

namespace platform::cli {

/// What a parsed command line asks for.
struct Outcome {
  bool run = false;  // the arguments are good: go on and do the work
  int exitCode = 0;  // when not running: 0 after --help or --version, 2 after a bad argument
  std::string out;   // for standard output: the help or version text
  std::string err;   // for standard error: the problem and where to read more
};

/// The lines of a bad argument: "PROGRAM: PROBLEM" and where to read more.
std::string ErrorText(const std::string& program, const std::string& problem);

/// Prints the outcome's texts and returns its exit code.
int Report(const Outcome& outcome);

/// The level --log-level names: "error", "warning", "info" or "debug".
std::optional<LogLevel> LogLevelNamed(std::string_view name);

/// Reads `text` as a number of type T written out whole (no trailing text,
/// finite) for which `accept` holds (any, when empty) into `value`: empty on
/// success, otherwise "needs WHAT, got 'TEXT'".
template <class T>
std::string ReadNumber(const std::string& text, const std::string& what, const std::function<bool(T)>& accept,
                       T& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = platform::FromChars(text.data(), end, value);
  bool ok = !text.empty() && ec == std::errc() && ptr == end;
  if constexpr (std::is_floating_point_v<T>) ok = ok && std::isfinite(value);
  if (ok && accept) ok = accept(value);
  return ok ? std::string() : "needs " + what + ", got '" + text + "'";
}

}  // namespace platform::cli
