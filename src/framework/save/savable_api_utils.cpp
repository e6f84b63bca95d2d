// Out-of-line diagnostics of the record's array operations.
#include "framework/save/savable_api_utils.h"

#include "platform/base/log.h"

namespace framework::save {

void ReportKindFull(uint16_t id) {
  platform::Log::Error("Save store: cannot add id " + std::to_string(id) + ", its kind already holds " +
                       std::to_string(kMaxEntriesPerKind) + " entries");
}

}  // namespace framework::save
