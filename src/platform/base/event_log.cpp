#include "platform/base/event_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/base/log.h"

namespace platform {

EventLog::EventLog(std::filesystem::path file) : file_(std::move(file)) {}

EventLog::~EventLog() {
  if (fd_ >= 0) ::close(fd_);
  if (lost_ > 0) Log::Warning(std::to_string(lost_) + " events could not be written to '" + file_.string() + "'");
}

void EventLog::Append(const nlohmann::ordered_json& event) {
  if (file_.empty()) return;
  if (fd_ < 0) {
    fd_ = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) return Lose(std::string("cannot open it: ") + std::strerror(errno));
  }
  // One write per line, so that a crash loses at most the event being written
  // and lines of two writers never interleave.
  const std::string line = event.dump() + '\n';
  size_t done = 0;
  while (done < line.size()) {
    ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Lose(std::string("cannot write: ") + (n < 0 ? std::strerror(errno) : "nothing written"));
    done += size_t(n);
  }
}

void EventLog::Lose(const std::string& why) {
  if (lost_++ == 0) Log::Warning("events are being lost: '" + file_.string() + "': " + why);
}

}  // namespace platform
