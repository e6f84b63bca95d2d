// The preferences store: 32-bit integers by string key, kept as a small JSON
// file in the data folder. Every change is written through at once, replacing
// the file atomically and durably, so a crash or a full disk never leaves a
// cut file. A corrupt or unreadable file gives the defaults and one warning;
// the bad file is kept beside the new one for inspection.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace platform {

class Prefs {
 public:
  /// An empty path keeps the store in memory only (tests, tools).
  explicit Prefs(std::filesystem::path file = {});

  int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
  void SetInt(const std::string& key, int32_t value);
  bool HasKey(const std::string& key) const { return values_.count(key) > 0; }
  void DeleteKey(const std::string& key);
  void DeleteAll();

  const std::filesystem::path& file() const { return file_; }

 private:
  void Load();
  void Store();

  std::filesystem::path file_;
  std::map<std::string, int32_t> values_;
};

}  // namespace platform
