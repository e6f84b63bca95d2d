// Haptic feedback: short taps the player feels in the hand. A light impact
// goes to SDL's haptic support and plays on the device's own actuator (a
// phone's vibrator, a touchpad's motor); where there is none, it leaves one
// information line in the log instead. Tests put a backend of their own in
// place to record requests, so SDL is never touched.
#pragma once

#include <functional>

namespace platform::sdk {

class Haptics {
 public:
  Haptics() = delete;

  /// A light, short tap on the first haptic device that is not a game
  /// controller. It never falls back to a long plain vibration and never
  /// rumbles a controller: both are felt as faults when a tap is meant.
  static void LightImpact();

  using Backend = std::function<void()>;
  /// Sends light impacts to `backend` instead (an empty one restores SDL);
  /// returns the backend that was in place.
  static Backend SetBackend(Backend backend);

  /// Strength (0 to 1) and length of the tap on an SDL device.
  static constexpr float kLightStrength = 0.3f;
  static constexpr unsigned kLightMilliseconds = 20;
};

}  // namespace platform::sdk
