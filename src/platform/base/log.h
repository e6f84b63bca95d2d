// Engine log: four levels, a console sink, and a capture that tests install
// to read exactly what was logged.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Debug, Info, Warning, Error };

/// The level's name, as a line's prefix shows it: "debug", "info", "warning", "error".
const char* LevelName(LogLevel level);

struct LogEntry {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  /// Lowest level that reaches the console (captures see everything).
  static void SetConsoleLevel(LogLevel level);
};

/// Collects every log line written while it is alive; nested captures stack,
/// the innermost one receives the lines. Lines still go to the console only
/// when `echo` is true.
class LogCapture {
 public:
  explicit LogCapture(bool echo = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return entries_; }
  int Count(LogLevel level) const;
  /// Number of lines of any level that contain `needle`.
  int CountContaining(std::string_view needle) const;
  bool Contains(std::string_view needle) const { return CountContaining(needle) > 0; }
  void Clear() { entries_.clear(); }
  /// Takes one line (Log::Write hands every line to the innermost capture);
  /// true when the line should still reach the console.
  bool Record(LogLevel level, std::string_view text);

 private:
  std::vector<LogEntry> entries_;
  bool echo_;
  LogCapture* outer_;
};

}  // namespace platform
