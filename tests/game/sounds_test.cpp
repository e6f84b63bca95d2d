// The game's sound files: the shipped folder holds every cue, and a folder
// with a missing or broken file loads the rest, naming each refused file in
// one warning; the zone cue climbs a chord with the zones held.
#include "game/sounds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/harness.h"
#include "platform/audio/audio_system.h"

namespace game {
namespace {

using testing_support::TempDir;
using testing_support::TestEngine;

TEST(Sounds, TheShippedFolderHoldsEveryCue) {
  TestEngine t;
  EXPECT_EQ(Sounds::LoadAll(t.engine(), testing_support::AssetPath("sounds")), kCueCount);
  EXPECT_EQ(t.log().Count(platform::LogLevel::Warning), 0);
  for (int c = 0; c < kCueCount; ++c) {
    EXPECT_TRUE(platform::AudioSystem::Of(t.engine()).HasClip(Sounds::FileOf(Cue(c)))) << c;
    EXPECT_GT(Sounds::VolumeOf(Cue(c)), 0.0f);
    EXPECT_LE(Sounds::VolumeOf(Cue(c)), 1.0f);
  }
}

TEST(Sounds, AMissingOrBrokenFileIsLeftOutWithOneWarningNamingIt) {
  TempDir dir;
  for (const auto& entry : std::filesystem::directory_iterator(testing_support::AssetPath("sounds")))
    std::filesystem::copy_file(entry.path(), dir / entry.path().filename().string());
  std::filesystem::remove(dir / Sounds::FileOf(Cue::HeartPop));
  std::ofstream(dir / Sounds::FileOf(Cue::LikesTick), std::ios::trunc) << "RIFF";
  TestEngine t;
  EXPECT_EQ(Sounds::LoadAll(t.engine(), dir.path()), kCueCount - 2);
  EXPECT_EQ(t.log().Count(platform::LogLevel::Warning), 2);
  EXPECT_EQ(t.log().CountContaining(Sounds::FileOf(Cue::HeartPop)), 1);
  EXPECT_EQ(t.log().CountContaining(Sounds::FileOf(Cue::LikesTick)), 1);
  Sounds::Play(Cue::HeartPop);  // nothing to play, nothing to fail
}

TEST(Sounds, TheZoneCueClimbsAChordToTheOctave) {
  EXPECT_FLOAT_EQ(Sounds::ZonePitch(1), 1.0f);
  EXPECT_LT(Sounds::ZonePitch(1), Sounds::ZonePitch(2));
  EXPECT_LT(Sounds::ZonePitch(2), Sounds::ZonePitch(3));
  EXPECT_FLOAT_EQ(Sounds::ZonePitch(4), 2.0f);
  EXPECT_FLOAT_EQ(Sounds::ZonePitch(9), 2.0f);  // more zones than the chord: its top
}

}  // namespace
}  // namespace game
