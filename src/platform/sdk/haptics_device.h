// The device's side of a light impact, one per backend: SDL's haptic devices
// on the desktop, navigator.vibrate in the browser build.
#pragma once

namespace platform::sdk::detail {

/// Plays one light, short tap where the device can; otherwise one
/// information line in the log.
void PlayLightImpact();

}  // namespace platform::sdk::detail
