/*
 * One table, indexed by cue, supplies the file name and volume for both loading and playback.
 * Reading the files is separate from handing them to the audio system, and the two steps are
 * joined only by table order. Playback then asks for a clip by the same file name it was loaded
 * under.
 */
#include "game/sounds.h"

#include <algorithm>

#include "framework/ui/settings_handler.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"

namespace game {
namespace {

struct CueInfo {
  const char* file;
  float volume;
};
// In the order of Cue.
constexpr CueInfo kCues[kCueCount] = {
    {"tap_to_start.wav", 0.8f}, {"handle_grabbed.wav", 0.7f}, {"zone_entered.wav", 0.8f}, {"pose_complete.wav", 0.9f},
    {"fireworks.wav", 0.6f},    {"likes_tick.wav", 0.35f},    {"heart_pop.wav", 0.8f},    {"button_press.wav", 0.6f},
};

}  // namespace

const char* Sounds::FileOf(Cue cue) { return kCues[int(cue)].file; }
float Sounds::VolumeOf(Cue cue) { return kCues[int(cue)].volume; }

float Sounds::ZonePitch(int held) {
  // Root, major third, fifth, octave: 0, 4, 7 and 12 semitones.
  constexpr float kSteps[] = {1.0f, 1.259921f, 1.498307f, 2.0f};
  // Three zones pick index 2, a pitch of 1.498307; counts below 1 or above 4 use the nearest end.
  return kSteps[std::clamp(held, 1, 4) - 1];
}

int Sounds::LoadAll(platform::Engine& engine, const std::filesystem::path& folder) {
  return LoadAll(engine, ReadAll(folder));
}

std::vector<platform::WavFile> Sounds::ReadAll(const std::filesystem::path& folder) {
  std::vector<platform::WavFile> files;
  files.reserve(kCueCount);
  // Adds one entry per cue whatever the read yields, so positions keep matching the table.
  for (const CueInfo& cue : kCues) files.push_back(platform::ReadWav(folder / cue.file));
  return files;
}

int Sounds::LoadAll(platform::Engine& engine, const std::vector<platform::WavFile>& files) {
  platform::AudioSystem& audio = platform::AudioSystem::Of(engine);
  int loaded = 0;
  for (size_t c = 0; c < files.size() && c < kCueCount; ++c) loaded += audio.Load(kCues[c].file, files[c]) ? 1 : 0;
  return loaded;
}

void Sounds::Play(Cue cue, float pitch) {
  // The switch is read at each call, so a change applies from the next cue on.
  if (!framework::ui::SettingsHandler::IsSound()) return;
  platform::AudioSystem::Of(platform::Engine::Current()).Play(FileOf(cue), VolumeOf(cue), pitch);
}

}  // namespace game
