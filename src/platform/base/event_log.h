// The outside services' stand-ins write what they would have sent as one
// JSON object per line to events.jsonl in the data folder. Every write is
// checked: when events cannot be written (the file cannot be opened, a full
// disk), one warning says so, the events lost are counted, and writing is
// tried again with the next event.
#pragma once

#include <cstddef>
#include <filesystem>

#include <nlohmann/json.hpp>

namespace platform {

class EventLog {
 public:
  /// An empty path discards events.
  explicit EventLog(std::filesystem::path file = {});
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  void Append(const nlohmann::ordered_json& event);
  const std::filesystem::path& file() const { return file_; }
  /// Events that could not be written.
  size_t lost() const { return lost_; }

 private:
  void Lose(const std::string& why);

  std::filesystem::path file_;
  int fd_ = -1;
  size_t lost_ = 0;
};

}  // namespace platform
