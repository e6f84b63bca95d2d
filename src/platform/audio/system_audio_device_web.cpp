/*
 * Hands the caller a new Web Audio device, which still needs Start.
 */
#include "platform/audio/web_audio_device.h"

namespace platform {

std::unique_ptr<AudioDevice> SystemAudioDevice() { return std::make_unique<WebAudioDevice>(); }

}  // namespace platform
