/*
 * Reports at start whether the injected reference resolves to a body; the warning carries the
 * behaviour's own object path.
 */
#include "samples/di/get_rigidbody.h"

#include "platform/base/log.h"
#include "platform/core/game_object.h"

namespace samples::di {

void GetRigidbody::Start() {
  if (platform::Rigidbody* body = _rigidbody.Get()) {
    platform::Log::Info(body->gameObject().name());
    return;
  }
  platform::Log::Warning("GetRigidbody: no rigid body on '" + gameObject().Path() + "'");
}

}  // namespace samples::di
