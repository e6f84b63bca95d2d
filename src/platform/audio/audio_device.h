// Where the mixer's samples go: the seam between the audio system and an
// output. SdlAudioDevice (sdl_audio_device.h) plays them on the desktop's
// sound card from SDL's audio thread; CaptureAudioDevice below keeps them in
// a buffer, mixed on the game thread as game time passes, for tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"

namespace platform {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  /// Starts pulling samples from `mixer`; false with `why` set when there
  /// is no output to be had.
  virtual bool Start(Mixer& mixer, std::string& why) = 0;
  /// Holds the output where it is (the mixer keeps every voice's place) or
  /// lets it go on.
  virtual void SetPaused(bool paused) = 0;
  /// Once per game frame of `deltaTime` unscaled seconds.
  virtual void Frame(float /*deltaTime*/) {}
  /// False once the output has gone away (a device unplugged).
  virtual bool Alive() const { return true; }
  /// For the log: what plays the sound.
  virtual std::string Describe() const = 0;
};

/// The platform's sound output: SDL's audio device on the desktop, Web Audio
/// in the browser build. Not started yet.
std::unique_ptr<AudioDevice> SystemAudioDevice();

/// Mixes into a growing buffer on the game thread, as many samples per
/// frame as the frame lasted (fractions carried over), so sample n of the
/// buffer sounds n / Mixer::kRate seconds after the start.
class CaptureAudioDevice : public AudioDevice {
 public:
  bool Start(Mixer& mixer, std::string& why) override;
  void SetPaused(bool paused) override { paused_ = paused; }
  void Frame(float deltaTime) override;
  bool Alive() const override { return alive_; }
  std::string Describe() const override { return "capture buffer"; }

  const std::vector<float>& samples() const { return samples_; }
  /// As if the device had been unplugged.
  void Fail() { alive_ = false; }

 private:
  Mixer* mixer_ = nullptr;
  std::vector<float> samples_;
  double owed_ = 0;  // samples of game time not yet mixed
  bool paused_ = false, alive_ = true;
};

}  // namespace platform
