// The save file tool behind `posegame-save`: prints a save file as JSON and
// changes single entries through the store, so a file it writes is exactly
// what the game would write.
//
//   posegame-save [OPTIONS] dump FILE
//   posegame-save [OPTIONS] set FILE KIND ID VALUE
//   posegame-save [OPTIONS] delete FILE KIND ID
//
// KIND is one of int, uint, long, ulong, float, double, string.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "framework/save/data_source.h"
#include "platform/base/log.h"
#include "platform/cli/command_line.h"

namespace framework::save {

/// The record as JSON: one array per kind, in file order, of {"id", "value"}
/// objects in entry order. Floats are shown widened to double; values JSON
/// cannot hold (NaN, infinities) are written as the strings "nan", "inf",
/// "-inf"; invalid UTF-8 in strings is replaced by U+FFFD.
std::string DumpJson(const DataSource& data);

/// One command of the tool, as its command line gives it.
struct SaveToolCommand {
  std::string name;  // dump, set or delete
  std::string file;
  std::string kind;
  uint16_t id = 0;
  std::string value;
  platform::LogLevel logLevel = platform::LogLevel::Info;
};

struct SaveToolCommandLine {
  SaveToolCommand command;
  platform::cli::Outcome outcome;  // outcome.run: carry out `command`
};

/// Parses the arguments (without the program name).
SaveToolCommandLine ParseSaveToolCommandLine(const std::vector<std::string>& args);

/// Carries out a parsed command. Returns 0 on success, 1 when the file cannot
/// be read or written or the kind is full, 2 when the value does not fit the
/// kind.
int RunSaveToolCommand(const SaveToolCommand& command, std::ostream& out, std::ostream& err);

/// Parses and carries out `args`, printing help, version and errors to `out`
/// and `err`; returns the exit status.
int RunSaveTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace framework::save
