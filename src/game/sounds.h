// The game's sound effects: one clip per moment a player expects to hear,
// each a file in assets/sounds/ that a designer may replace (any WAV that
// SDL reads). The clips are loaded once at start-up; one that cannot be
// read is left out with one warning naming it, and its moments are silent.
// Every cue honours the player's sound switch of the settings panel.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace platform {
class Engine;
}

namespace game {

enum class Cue : uint8_t {
  TapToStart,     // the tap that starts a level
  HandleGrabbed,  // a handle taken with the pointer
  ZoneEntered,    // a handle counted in its zone; higher for every zone held
  PoseComplete,   // the fourth zone held
  Fireworks,      // the fireworks going off
  LikesTick,      // the likes counter running up (throttled by its counter)
  HeartPop,       // the big heart popping
  ButtonPress,    // any button of the level's UI
};
inline constexpr int kCueCount = 8;

class Sounds {
 public:
  Sounds() = delete;

  /// Loads every cue's file from `folder` into the engine's audio system;
  /// returns how many loaded.
  static int LoadAll(platform::Engine& engine, const std::filesystem::path& folder);
  /// Every cue's file from `folder`, read ahead (on any thread) for LoadAll.
  static std::vector<platform::WavFile> ReadAll(const std::filesystem::path& folder);
  /// The files ReadAll read, decoded into the engine's audio system; returns
  /// how many loaded.
  static int LoadAll(platform::Engine& engine, const std::vector<platform::WavFile>& files);
  /// Plays the cue on the running engine, unless the sound switch is off.
  static void Play(Cue cue, float pitch = 1);

  /// The file name of a cue inside the sounds folder.
  static const char* FileOf(Cue cue);
  /// How loud a cue plays, 0 to 1: frequent cues stay quiet.
  static float VolumeOf(Cue cue);
  /// The zone cue's pitch with `held` zones holding their handle: the notes
  /// of a major chord, one step up for each zone, an octave at four.
  static float ZonePitch(int held);
};

}  // namespace game
