#include "platform/audio/audio_system.h"

#include "platform/base/log.h"

namespace platform {

AudioSystem::~AudioSystem() {
  // The device goes first: its thread reads the clips.
  device_.reset();
}

AudioSystem& AudioSystem::Of(Engine& engine) {
  if (auto* system = engine.GetSystem<AudioSystem>()) return *system;
  return engine.AddSystem<AudioSystem>();
}

const AudioClip* AudioSystem::Find(std::string_view name) const {
  for (const Named& named : clips_)
    if (named.name == name) return &named.clip;
  return nullptr;
}

bool AudioSystem::Load(std::string_view name, const std::filesystem::path& file) { return Load(name, ReadWav(file)); }

bool AudioSystem::Load(std::string_view name, const WavFile& file) {
  // Voices read a clip's samples from the device's thread, so a loaded clip
  // stays as it is until the system goes.
  if (HasClip(name)) {
    Log::Warning("sound '" + file.path.string() + "': a sound named '" + std::string(name) + "' is already loaded");
    return false;
  }
  std::string error;
  std::optional<AudioClip> clip = LoadWav(file, error);
  if (!clip) {
    Log::Warning(error + "; the game plays without it");
    return false;
  }
  // Growing the list moves each clip's sample vector, not its samples.
  clips_.push_back({std::string(name), std::move(*clip)});
  return true;
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
  device_.reset();
  if (!device) {
    Log::Info("audio: no device; sounds are silent");
    return;
  }
  std::string why;
  if (!device->Start(mixer_, why)) {
    Log::Info("audio: " + why + "; sounds are silent");
    return;
  }
  device_ = std::move(device);
  device_->SetPaused(paused_);
  Log::Info("audio: playing on " + device_->Describe());
}

void AudioSystem::DropDevice(const std::string& why) {
  device_.reset();
  Log::Info(why + "; sounds are silent from now on");
}

void AudioSystem::Play(std::string_view name, float volume, float pitch) {
  if (!device_) return;
  if (const AudioClip* clip = Find(name)) mixer_.Play(clip->view(), volume, pitch);
}

void AudioSystem::SetPaused(bool paused) {
  paused_ = paused;
  if (device_) device_->SetPaused(paused);
}

void AudioSystem::LateFrame() {
  if (!device_) return;
  if (!device_->Alive()) {
    DropDevice("audio: the device went away (" + device_->Describe() + ")");
    return;
  }
  device_->Frame(Engine::Current().time().unscaledDeltaTime);
}

}  // namespace platform
