// Durable whole-file replacement:
//   1. the new bytes go to a temporary file with a unique name (mkstemp) in
//      the same folder, are written, fsynced and closed;
//   2. the temporary file takes the place of FILE (an atomic exchange, so the
//      old version is still at hand), and the folder is fsynced;
//   3. only then is the old version deleted.
// A file that several processes write (the save file, the preferences) is
// written inside a FileLock, an advisory lock (flock) on FILE.lock beside it
// that serialises its writers; other files get no lock file.
// Any failure, the folder fsync and every close included, is reported, and
// FILE is left byte for byte as it was: when the folder fsync fails after the
// exchange, the exchange is undone. Where the file system cannot exchange
// (and for a new file) a plain rename takes the exchange's place.
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace platform {

/// Returns an empty string on success, otherwise what failed (with errno text).
std::string WriteFileAtomically(const std::filesystem::path& path, std::span<const std::byte> bytes);
std::string WriteFileAtomically(const std::filesystem::path& path, std::string_view text);

/// The advisory lock of a file that other processes write too: held around
/// its WriteFileAtomically, or from the read to the write by a caller that
/// changes the file and must keep other processes out in between.
/// Inside one process the lock of a file is shared: a nested lock (the write
/// inside the caller's lock) is granted at once.
class FileLock {
 public:
  explicit FileLock(const std::filesystem::path& file);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  /// Empty when the lock is held, otherwise why it could not be taken.
  const std::string& error() const { return error_; }

 private:
  std::string key_;
  std::string error_;
};

}  // namespace platform
