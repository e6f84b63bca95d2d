// The save file tool behind `posegame-save`: prints a save file as JSON and
// changes single entries through the store, so a file it writes is exactly
// what the game would write.
//
//   posegame-save dump FILE
//   posegame-save set FILE KIND ID VALUE
//   posegame-save delete FILE KIND ID
//
// KIND is one of int, uint, long, ulong, float, double, string.
#pragma once

#include <iosfwd>
#include <span>
#include <string>

#include "framework/save/data_source.h"

namespace framework::save {

/// The record as JSON: one array per kind, in file order, of {"id", "value"}
/// objects in entry order. Floats are shown widened to double; values JSON
/// cannot hold (NaN, infinities) are written as the strings "nan", "inf",
/// "-inf"; invalid UTF-8 in strings is replaced by U+FFFD.
std::string DumpJson(const DataSource& data);

/// Runs one command (`args` without the program name). Returns 0 on success,
/// 1 when the file cannot be read or written or the kind is full, 2 on bad
/// arguments (after printing the usage line to `err`).
int RunSaveTool(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace framework::save
