/*
 * Sends a light impact to the replacement backend if one is set, otherwise to the device;
 * LightImpact and SetBackend share that backend through one function-local static.
 */
#include "platform/sdk/haptics.h"

#include "platform/sdk/haptics_device.h"

namespace platform::sdk {
namespace {

Haptics::Backend& Replacement() {
  static Haptics::Backend backend;
  return backend;
}

}  // namespace

void Haptics::LightImpact() {
  if (const Backend& backend = Replacement()) {
    backend();
    return;
  }
  detail::PlayLightImpact();
}

Haptics::Backend Haptics::SetBackend(Backend backend) {
  Backend previous = std::move(Replacement());
  Replacement() = std::move(backend);
  return previous;
}

}  // namespace platform::sdk
