// The outside services' stand-ins write what they would have sent as one
// JSON object per line to events.jsonl in the data folder.
#pragma once

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace platform {

class EventLog {
 public:
  /// An empty path discards events.
  explicit EventLog(std::filesystem::path file = {});
  void Append(const nlohmann::ordered_json& event);
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  std::ofstream out_;
};

}  // namespace platform
