#include "platform/base/prefs.h"

#include <nlohmann/json.hpp>

#include "platform/base/atomic_file.h"
#include "platform/base/log.h"

namespace platform {

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) {
  if (!file_.empty()) Load();
}

int32_t Prefs::GetInt(const std::string& key, int32_t defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void Prefs::SetInt(const std::string& key, int32_t value) {
  auto [it, inserted] = values_.try_emplace(key, value);
  if (!inserted) {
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

void Prefs::Load() {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  auto bytes = ReadWholeFile(file_);
  std::string problem;
  if (!bytes) {
    problem = "cannot be read";
  } else {
    auto json = nlohmann::json::parse(reinterpret_cast<const char*>(bytes->data()),
                                      reinterpret_cast<const char*>(bytes->data() + bytes->size()), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
      problem = "is not a JSON object";
    } else {
      for (auto& [key, value] : json.items()) {
        if (!value.is_number_integer() || value.get<int64_t>() < INT32_MIN || value.get<int64_t>() > INT32_MAX) {
          problem = "holds a value for '" + key + "' that is not a 32-bit integer";
          values_.clear();
          break;
        }
        values_[key] = value.get<int32_t>();
      }
    }
  }
  if (problem.empty()) return;
  std::filesystem::path kept = file_;
  kept += ".corrupt";
  std::filesystem::rename(file_, kept, ec);
  Log::Warning("preferences file '" + file_.string() + "' " + problem + "; using defaults" +
               (ec ? std::string() : " (kept as '" + kept.string() + "')"));
}

void Prefs::Store() {
  if (file_.empty()) return;
  nlohmann::json json = nlohmann::json::object();
  for (auto& [key, value] : values_) json[key] = value;
  std::string err = WriteFileAtomically(file_, json.dump(2) + "\n");
  if (!err.empty()) Log::Error("preferences not saved: " + err);
}

}  // namespace platform
