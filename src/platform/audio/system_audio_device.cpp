/*
 * Hands the caller a new, sole-owned SDL device as an AudioDevice.
 */
#include "platform/audio/sdl_audio_device.h"

namespace platform {

std::unique_ptr<AudioDevice> SystemAudioDevice() { return std::make_unique<SdlAudioDevice>(); }

}  // namespace platform
