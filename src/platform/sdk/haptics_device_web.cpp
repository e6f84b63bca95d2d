// Light impacts through the browser's vibration interface, where it has one
// (phones' browsers mostly; it is missing on desktops and in some browsers).
#include <emscripten/emscripten.h>

#include "platform/base/log.h"
#include "platform/sdk/haptics.h"
#include "platform/sdk/haptics_device.h"

namespace platform::sdk::detail {
namespace {

// clang-format off
EM_JS(int, Vibrate, (unsigned milliseconds), {
  if (typeof navigator === "undefined" || typeof navigator.vibrate !== "function") return -1;
  return navigator.vibrate(milliseconds) ? 1 : 0;
});
// clang-format on

}  // namespace

void PlayLightImpact() {
  switch (Vibrate(Haptics::kLightMilliseconds)) {
    case 1:
      return;
    case 0:
      Log::Info("haptics: the browser declined the vibration; light impact not played");
      return;
    default: {
      static bool told = false;  // the same for the whole session: said once
      if (!told) Log::Info("haptics: this browser cannot vibrate; light impacts not played");
      told = true;
    }
  }
}

}  // namespace platform::sdk::detail
