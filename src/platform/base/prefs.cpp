/*
 * Holds integer preferences in a map and mirrors them to a JSON file. The constructor loads the
 * file; SetInt, DeleteKey and DeleteAll change the map and call Store, which writes the whole map
 * out again under a file lock. Three flags steer the writing: unsaved_ marks a change not on disk,
 * readOnly_ stops writes for the rest of the run, and writeFailing_ keeps a repeated failure from
 * being logged twice.
 */
#include "platform/base/prefs.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/base/atomic_file.h"
#include "platform/base/json_file.h"
#include "platform/base/log.h"

namespace platform {

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) {
  if (!file_.empty()) Load();
}

Prefs::~Prefs() {
  if (!Flush()) Log::Error("preferences: the last changes were not saved to '" + file_.string() + "'");
}

int32_t Prefs::GetInt(const std::string& key, int32_t defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void Prefs::SetInt(const std::string& key, int32_t value) {
  auto [it, inserted] = values_.try_emplace(key, value);
  if (!inserted) {
    // An equal value returns without touching the disk.
    if (it->second == value) return;
    it->second = value;
  }
  Store();
}

void Prefs::DeleteKey(const std::string& key) {
  if (values_.erase(key)) Store();
}

void Prefs::DeleteAll() {
  values_.clear();
  Store();
}

bool Prefs::Flush() {
  if (unsaved_ && !readOnly_) Store();
  // In a read-only run unsaved_ stays set after the first change, so this returns false and the
  // destructor logs the loss.
  return !unsaved_ || file_.empty();
}

void Prefs::Load() {
  JsonRead read = ReadJsonFile(file_, {kMaxFileBytes, 8});
  switch (read.outcome) {
    case JsonRead::Outcome::Missing:
      return;
    case JsonRead::Outcome::Unreadable:
      readOnly_ = true;
      Log::Warning("preferences file " + read.error + "; using defaults, and changes of this run are not saved");
      return;
    case JsonRead::Outcome::Malformed:
      SetAside(read.error);
      return;
    case JsonRead::Outcome::Parsed:
      break;
  }
  if (!read.value.is_object()) {
    SetAside(file_.string() + ": not a JSON object");
    return;
  }
  std::string refused;
  for (auto& [key, value] : read.value.items()) {
    // Unsigned values are compared as uint64_t, since 18446744073709551615 read as int64_t would
    // be -1 and pass the range check. A number written as 1.0 is a float and is refused.
    const bool fits =
        value.is_number_integer() &&
        (value.is_number_unsigned() ? value.get<uint64_t>() <= uint64_t(INT32_MAX)
                                    : value.get<int64_t>() >= INT32_MIN && value.get<int64_t>() <= INT32_MAX);
    if (!fits) {
      if (refused.empty()) refused = key;
      continue;
    }
    values_[key] = int32_t(value.get<int64_t>());
  }
  if (!refused.empty()) SetAside(file_.string() + ": the value of '" + OneLine(refused) + "' is not a 32-bit integer");
}

void Prefs::SetAside(const std::string& problem) {
  // A numbered name that is still free: link() never replaces, unlike rename().
  std::filesystem::path kept;
  bool moved = false;
  // Tries ".corrupt", then ".corrupt.1" up to ".corrupt.999". Only a name already taken leads to
  // the next try; another error would recur, so it ends the loop.
  for (int n = 0; n < 1000 && !moved; ++n) {
    kept = file_;
    kept += n == 0 ? std::string(".corrupt") : ".corrupt." + std::to_string(n);
    if (::link(file_.c_str(), kept.c_str()) == 0)
      moved = true;
    else if (errno != EEXIST)
      break;
  }
  // After link() the file has both names, and removing the old one completes the move. If that
  // fails, the preferences path still leads to the same content, so it counts as not moved.
  if (moved && ::unlink(file_.c_str()) != 0) moved = false;
  if (!moved) {
    // Kept where it is, and left alone: a later write would destroy it.
    readOnly_ = true;
    Log::Warning("preferences " + problem + "; using what could be read, and the file is left as it is (" +
                 std::strerror(errno) + ")");
    return;
  }
  Log::Warning("preferences " + problem + "; using what could be read (the file is kept as '" + kept.string() + "')");
}

void Prefs::Store() {
  if (file_.empty()) return;
  // Set before the read-only check, so that pending() and Flush also report changes this run may
  // not write.
  unsaved_ = true;
  if (readOnly_) return;
  nlohmann::json json = nlohmann::json::object();
  for (auto& [key, value] : values_) json[key] = value;
  // Other processes of the game may write the preferences at the same time.
  FileLock lock(file_);
  // Without the lock no write is attempted, and the lock's error is handled like a failed write:
  // unsaved_ stays true for the next try.
  std::string err = lock.error().empty() ? WriteFileAtomically(file_, json.dump(2) + "\n") : lock.error();
  if (!err.empty()) {
    if (!writeFailing_) Log::Error("preferences not saved: " + err + " (tried again on the next change and at exit)");
    writeFailing_ = true;
    return;
  }
  unsaved_ = false;
  if (writeFailing_) Log::Info("preferences saved to '" + file_.string() + "' after an earlier failure");
  writeFailing_ = false;
}

}  // namespace platform
