/*
 * Sends each line to the innermost capture, if there is one, and then to stderr when both the
 * console level and that capture allow it. Captures form a stack through g_capture: a constructor
 * saves the current capture in outer_ and its destructor puts that one back, so they must be
 * destroyed in the reverse order of their construction.
 */
#include "platform/base/log.h"

#include <cstdio>
#include <mutex>

namespace platform {
namespace {
LogLevel g_consoleLevel = LogLevel::Info;
LogCapture* g_capture = nullptr;
// Lines come from the main thread, the autosave thread and start-up's helpers.
std::mutex g_mutex;
}  // namespace

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
  std::lock_guard lock(g_mutex);
  bool toConsole = level >= g_consoleLevel;
  // Record stands left of && so that the capture stores the line even when its level is too low
  // for the console.
  if (g_capture) toConsole = g_capture->Record(level, text) && toConsole;
  if (toConsole) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(text.size()), text.data());
}

void Log::SetConsoleLevel(LogLevel level) { g_consoleLevel = level; }

LogCapture::LogCapture(bool echo) : echo_(echo), outer_(g_capture) { g_capture = this; }
LogCapture::~LogCapture() { g_capture = outer_; }

bool LogCapture::Record(LogLevel level, std::string_view text) {
  entries_.push_back({level, std::string(text)});
  return echo_;
}

int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (const auto& e : entries_) n += e.level == level;
  return n;
}

int LogCapture::CountContaining(std::string_view needle) const {
  int n = 0;
  for (const auto& e : entries_) n += e.text.find(needle) != std::string::npos;
  return n;
}

}  // namespace platform
