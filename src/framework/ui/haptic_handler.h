// The light haptic tap of the UI, played only while the player's haptics
// switch is on. Scene events and code call it where a tap should be felt.
#pragma once

namespace framework::ui {

class HapticHandler {
 public:
  HapticHandler() = delete;

  static void SmallHaptic();
};

}  // namespace framework::ui
