/*
 * Plays the light impact after reading the stored haptics switch anew on each call.
 */
#include "framework/ui/haptic_handler.h"

#include "framework/ui/settings_handler.h"
#include "platform/sdk/haptics.h"

namespace framework::ui {

void HapticHandler::SmallHaptic() {
  if (SettingsHandler::IsHaptic()) platform::sdk::Haptics::LightImpact();
}

}  // namespace framework::ui
