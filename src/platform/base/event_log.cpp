#include "platform/base/event_log.h"

#include "platform/base/log.h"

namespace platform {

EventLog::EventLog(std::filesystem::path file) : file_(std::move(file)) {
  if (file_.empty()) return;
  out_.open(file_, std::ios::app);
  if (!out_) Log::Error("cannot open event log '" + file_.string() + "'");
}

void EventLog::Append(const nlohmann::ordered_json& event) {
  if (!out_) return;
  // Flushed per line so that a crash loses at most the event being written.
  out_ << event.dump() << '\n';
  out_.flush();
}

}  // namespace platform
