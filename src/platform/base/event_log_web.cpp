// In the browser the event log is the page's: each event goes to the console
// as one message holding only its JSON object, and onto the array
// `posegameEvents` the page exposes, so that tests and tools can read it.
// Nothing is written to the (in-memory or stored) file system.
#include <emscripten/emscripten.h>

#include "platform/base/event_log.h"

namespace platform {
namespace {

// clang-format off
EM_JS(void, PublishEvent, (const char* json), {
  const text = UTF8ToString(json);
  console.log(text);
  (globalThis.posegameEvents = globalThis.posegameEvents || []).push(JSON.parse(text));
});
// clang-format on

}  // namespace

// The page's log has no file to fail on: nothing is ever lost.
EventLog::EventLog(std::filesystem::path file) : file_(std::move(file)), fd_(-1) {}
EventLog::~EventLog() = default;

void EventLog::Append(const nlohmann::ordered_json& event) { PublishEvent(event.dump().c_str()); }

}  // namespace platform
