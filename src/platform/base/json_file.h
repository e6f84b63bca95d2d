// JSON files read at the program's edges (scenes, the scene list, the
// preferences), with one error contract: every problem comes back as one line
//   FILE:LINE:COLUMN: what is wrong     the text is not JSON, a number does
//                                       not fit, or it nests too deep
//   FILE: cause                         the file could not be read
// and no exception of the JSON library escapes. Nesting is checked before the
// parse, so a document that nests without end is refused at once.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/base/read_file.h"

namespace platform {

struct JsonLimits {
  size_t maxBytes = kNoSizeLimit;
  size_t maxDepth = 256;  // arrays and objects inside one another
};

struct JsonRead {
  enum class Outcome { Parsed, Missing, Unreadable, Malformed };
  Outcome outcome = Outcome::Malformed;
  nlohmann::json value;
  std::string error;  // one line, as above

  bool ok() const { return outcome == Outcome::Parsed; }
};

JsonRead ReadJsonFile(const std::filesystem::path& file, const JsonLimits& limits = {});
/// Parses `text`; errors name `file` as the place the text came from.
JsonRead ParseJson(std::string_view text, const std::filesystem::path& file, const JsonLimits& limits = {});

/// `text` with its control characters written as escapes (\n, \t, \xHH), so
/// that a name taken from a file cannot break an error line in two.
std::string OneLine(std::string_view text);

/// "LINE:COLUMN" (both from 1) of the byte at `offset` of `text`.
std::string TextPlace(std::string_view text, size_t offset);

}  // namespace platform
