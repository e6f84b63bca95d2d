/*
 * Opens SDL's default output and lets its audio thread pull blocks straight from the mixer. Start
 * takes the subsystem and then the device; the destructor releases them in reverse, whichever of
 * the two were obtained.
 */
#include "platform/audio/sdl_audio_device.h"

namespace platform {

SdlAudioDevice::~SdlAudioDevice() {
  // Closing waits for a running callback, so the mixer is never pulled
  // after this.
  if (device_) SDL_CloseAudioDevice(device_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::Start(Mixer& mixer, std::string& why) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = std::string("no audio device (") + SDL_GetError() + ")";
    return false;
  }
  // Set before the device is opened, so the destructor still balances the init when opening fails.
  subsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = Mixer::kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = kBlock;
  want.callback = &SdlAudioDevice::Pull;
  // The callback gets the mixer's bare address, so the mixer must outlive the open device.
  want.userdata = &mixer;
  // The final 0 allows no format changes, so Pull can count on mono floats.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &spec_, 0);
  if (!device_) {
    why = std::string("no audio device (") + SDL_GetError() + ")";
    return false;
  }
  // SDL opens devices paused; this starts the callbacks.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioDevice::Pull(void* mixer, Uint8* stream, int bytes) {
  // SDL counts bytes: a block of 512 mono floats arrives as 2048.
  static_cast<Mixer*>(mixer)->Mix({reinterpret_cast<float*>(stream), size_t(bytes) / sizeof(float)});
}

void SdlAudioDevice::SetPaused(bool paused) {
  if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

bool SdlAudioDevice::Alive() const {
  // SDL stops a device that went away (unplugged, its server gone).
  return device_ && SDL_GetAudioDeviceStatus(device_) != SDL_AUDIO_STOPPED;
}

std::string SdlAudioDevice::Describe() const {
  const char* driver = SDL_GetCurrentAudioDriver();
  return std::string("SDL ") + (driver ? driver : "audio") + ", " + std::to_string(spec_.freq) + " Hz";
}

}  // namespace platform
