// Sound for the engine: the clips by name, the mixer and the device it plays
// on. Clips are loaded once at start-up; a file that cannot be read is
// refused with one warning naming it, and asking for that clip later plays
// nothing. Without a device (a headless run, a machine without sound) every
// request is silence, said once in an information line; a device that goes
// away while the game runs leaves it running silently, said in one line too.
//
// The system drives a device that mixes on the game thread (the capture
// buffer of tests) once per frame after everything else, with the frame's
// unscaled time, and checks every frame that the device is still there.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/mixer.h"
#include "platform/core/engine.h"

namespace platform {

class AudioSystem : public EngineSystem {
 public:
  ~AudioSystem() override;
  static AudioSystem& Of(Engine& engine);

  /// Loads `file` as the clip `name`; false, with one warning naming the
  /// file, when it cannot be read or the name is taken.
  bool Load(std::string_view name, const std::filesystem::path& file);
  /// The same for a file read ahead.
  bool Load(std::string_view name, const WavFile& file);
  bool HasClip(std::string_view name) const { return Find(name) != nullptr; }

  /// Plays through `device`; an empty one, or one that does not start,
  /// means silence (one information line says why).
  void SetDevice(std::unique_ptr<AudioDevice> device);
  AudioDevice* device() const { return device_.get(); }
  const Mixer& mixer() const { return mixer_; }

  /// Plays the clip `name` once; nothing without a device or such a clip.
  void Play(std::string_view name, float volume = 1, float pitch = 1);
  void StopAll() { mixer_.StopAll(); }
  /// Holds every sound where it is (the window lost focus) or lets it go on.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }

  void LateFrame() override;

 private:
  struct Named {
    std::string name;
    AudioClip clip;
  };
  const AudioClip* Find(std::string_view name) const;
  void DropDevice(const std::string& why);

  std::vector<Named> clips_;
  Mixer mixer_;
  std::unique_ptr<AudioDevice> device_;
  bool paused_ = false;
};

}  // namespace platform
