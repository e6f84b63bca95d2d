// Light impacts on SDL's haptic devices.
#include <SDL2/SDL.h>

#include <string>

#include "platform/base/log.h"
#include "platform/sdk/haptics.h"
#include "platform/sdk/haptics_device.h"

namespace platform::sdk::detail {
namespace {

// SDL lists controllers' rumble motors among the haptic devices. They are
// told apart by opening the haptic device of every haptic joystick and
// comparing its index.
bool IsControllerDevice(int hapticIndex) {
  for (int j = 0; j < SDL_NumJoysticks(); ++j) {
    SDL_Joystick* joystick = SDL_JoystickOpen(j);
    if (!joystick) continue;
    bool match = false;
    if (SDL_JoystickIsHaptic(joystick) == SDL_TRUE)
      if (SDL_Haptic* haptic = SDL_HapticOpenFromJoystick(joystick)) {
        match = SDL_HapticIndex(haptic) == hapticIndex;
        SDL_HapticClose(haptic);
      }
    SDL_JoystickClose(joystick);
    if (match) return true;
  }
  return false;
}

struct Device {
  SDL_Haptic* haptic = nullptr;
  std::string missing;  // why there is none
};

Device OpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_JOYSTICK) != 0)
    return {nullptr, std::string("SDL haptics unavailable (") + SDL_GetError() + ")"};
  for (int i = 0; i < SDL_NumHaptics(); ++i) {
    if (IsControllerDevice(i)) continue;
    SDL_Haptic* haptic = SDL_HapticOpen(i);
    if (!haptic) continue;
    if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) return {haptic, {}};
    SDL_HapticClose(haptic);
  }
  return {nullptr, "no haptic device"};
}

}  // namespace

void PlayLightImpact() {
  // Opened once and kept: SDL closes it when the program shuts SDL down.
  static const Device device = OpenDevice();
  if (!device.haptic) {
    Log::Info("haptics: " + device.missing + "; light impact not played");
    return;
  }
  if (SDL_HapticRumblePlay(device.haptic, Haptics::kLightStrength, Haptics::kLightMilliseconds) != 0)
    Log::Info(std::string("haptics: light impact not played (") + SDL_GetError() + ")");
}

}  // namespace platform::sdk::detail
