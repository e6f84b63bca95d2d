// The desktop's sound output through SDL's audio device: mono float samples
// at the mixer's rate (SDL converts to whatever the sound card takes),
// pulled from SDL's audio thread in blocks of about 10 ms.
#pragma once

#include <SDL2/SDL.h>

#include "platform/audio/audio_device.h"

namespace platform {

class SdlAudioDevice : public AudioDevice {
 public:
  ~SdlAudioDevice() override;
  bool Start(Mixer& mixer, std::string& why) override;
  void SetPaused(bool paused) override;
  bool Alive() const override;
  std::string Describe() const override;

  /// Samples per block SDL asks for: short enough that a tap is heard at
  /// once, long enough not to stutter on a busy machine.
  static constexpr int kBlock = 512;

 private:
  static void Pull(void* mixer, Uint8* stream, int bytes);

  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
  bool subsystem_ = false;
};

}  // namespace platform
