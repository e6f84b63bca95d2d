// The one way files are read: the whole file, or an error line that names
// the file and the cause. Directories, devices and pipes are refused (a
// "file" that never ends would otherwise fill memory), and a caller may cap
// the size it is willing to hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace platform {

struct FileRead {
  enum class Outcome { Read, Missing, Failed };
  Outcome outcome = Outcome::Failed;
  std::string bytes;  // the whole content when read
  std::string error;  // otherwise: "FILE: cause", one line

  bool ok() const { return outcome == Outcome::Read; }
  bool missing() const { return outcome == Outcome::Missing; }
};

inline constexpr size_t kNoSizeLimit = SIZE_MAX;

/// Reads `file` whole. A file larger than `maxBytes` fails without being read.
FileRead ReadFile(const std::filesystem::path& file, size_t maxBytes = kNoSizeLimit);

}  // namespace platform
