// The preferences store: 32-bit integers by string key, kept as a small JSON
// file in the data folder. Every change is written through at once, replacing
// the file atomically and durably (atomic_file.h), so a crash or a full disk
// never leaves a cut file.
//
// Progress is never lost to a bad disk:
//   - a file that cannot be opened or read (permissions, EIO, a folder in its
//     place) is an I/O problem, not corruption: one warning, the defaults
//     apply, and this run never writes over the file;
//   - only content that is really malformed (not JSON, not an object) is set
//     aside, as FILE.corrupt, FILE.corrupt.1, ... (never over an earlier
//     one); a file whose JSON holds some values that are not 32-bit integers
//     keeps its good values, and the whole file is set aside the same way;
//   - a write that fails is reported once, retried on the next change and
//     again at Flush (which the destructor calls), and a later success is
//     reported too.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace platform {

class Prefs {
 public:
  static constexpr size_t kMaxFileBytes = size_t(1) << 20;

  /// An empty path keeps the store in memory only (tests, tools).
  explicit Prefs(std::filesystem::path file = {});
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
  void SetInt(const std::string& key, int32_t value);
  bool HasKey(const std::string& key) const { return values_.count(key) > 0; }
  void DeleteKey(const std::string& key);
  void DeleteAll();

  /// Writes a change that an earlier write failed to store; true when the
  /// file holds every change (or nothing is kept on disk).
  bool Flush();
  /// Whether the file could not be read at start, so this run leaves it alone.
  bool readOnly() const { return readOnly_; }
  /// Whether a change has not reached the file yet.
  bool pending() const { return unsaved_ && !file_.empty(); }

  const std::filesystem::path& file() const { return file_; }

 private:
  void Load();
  void SetAside(const std::string& problem);
  void Store();

  std::filesystem::path file_;
  std::map<std::string, int32_t> values_;
  bool readOnly_ = false;
  bool unsaved_ = false;       // a change the file does not hold yet
  bool writeFailing_ = false;  // the last write failed (reported once)
};

}  // namespace platform
