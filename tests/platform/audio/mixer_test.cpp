// The mixer: voices summed at their volume and pitch, the voice that makes
// way when all are busy, stops, and a ring that neither blocks nor grows.
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

namespace platform {
namespace {

using Clip = std::vector<std::int16_t>;

// A clip's samples for `values` in [-1, 1], and the value a sample plays as.
Clip Pcm(const std::vector<float>& values) {
  Clip clip;
  for (float v : values) clip.push_back(std::int16_t(std::clamp(std::lround(v * Mixer::kFullScale), -32768L, 32767L)));
  return clip;
}
float Value(std::int16_t sample) { return float(sample) / Mixer::kFullScale; }

Clip Ramp(int n, float step = 0.01f) {
  std::vector<float> s(n);
  for (int i = 0; i < n; ++i) s[i] = step * float(i);
  return Pcm(s);
}
Clip Level(int n, float value) { return Pcm(std::vector<float>(n, value)); }

std::vector<float> Pull(Mixer& mixer, size_t n) {
  std::vector<float> out(n, 99.0f);  // every sample must be written
  mixer.Mix(out);
  return out;
}

TEST(Mixer, VoicesAddTheirSamplesAtTheirVolumeAndEndWithTheirClip) {
  Mixer mixer;
  const Clip a = Ramp(10), b = Level(6, 0.25f);
  ASSERT_TRUE(mixer.Play(a, 0.5f));
  ASSERT_TRUE(mixer.Play(b));
  const std::vector<float> out = Pull(mixer, 16);
  for (int i = 0; i < 16; ++i) {
    const float expected = (i < 10 ? 0.5f * Value(a[i]) : 0.0f) + (i < 6 ? Value(b[i]) : 0.0f);
    EXPECT_NEAR(out[i], expected, 1e-6f) << i;
  }
  EXPECT_EQ(mixer.activeVoices(), 0);
  EXPECT_EQ(Pull(mixer, 4), std::vector<float>(4, 0.0f));
}

TEST(Mixer, SixteenBitSamplesPlayFromMinusOneToJustBelowOne) {
  Mixer mixer;
  const Clip loudest = {-32768, 32767, 16384};
  mixer.Play(loudest);
  EXPECT_EQ(Pull(mixer, 3), (std::vector<float>{-1.0f, 32767.0f / 32768, 0.5f}));
}

TEST(Mixer, AVoiceGoesOnWhereTheLastPullLeftIt) {
  Mixer mixer;
  const Clip a = Ramp(100);
  mixer.Play(a);
  std::vector<float> joined = Pull(mixer, 30);
  EXPECT_EQ(mixer.activeVoices(), 1);
  for (float s : Pull(mixer, 70)) joined.push_back(s);
  ASSERT_EQ(joined.size(), a.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(joined[i], Value(a[i]), 1e-7f) << i;
}

TEST(Mixer, PitchResamplesTheClipByInterpolation) {
  Mixer mixer;
  const Clip a = Ramp(9, 0.1f);
  mixer.Play(a, 1, 2);  // an octave up: every second sample, half as long
  std::vector<float> out = Pull(mixer, 6);
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(out[i], Value(a[2 * i]), 1e-6f) << i;
  EXPECT_EQ(out[5], 0.0f);

  mixer.Play(a, 1, 0.5f);  // an octave down: midpoints between, twice as long
  out = Pull(mixer, 19);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(out[i], 0.05f * float(i), 1e-4f) << i;
  EXPECT_NEAR(out[17], 0.4f, 1e-4f);  // past the last sample it fades out
  EXPECT_NEAR(out[18], 0.0f, 1e-6f);
}

TEST(Mixer, TheSumIsClampedAndScaledByTheMasterVolume) {
  Mixer mixer;
  const Clip loud = Level(4, 0.8f);
  mixer.Play(loud);
  mixer.Play(loud);
  EXPECT_EQ(Pull(mixer, 4), std::vector<float>(4, 1.0f));
  mixer.SetMasterVolume(0.5f);
  mixer.Play(loud);
  for (float s : Pull(mixer, 4)) EXPECT_NEAR(s, 0.4f, 1e-4f);
}

TEST(Mixer, WhenEveryVoiceIsBusyTheOneNearestItsEndMakesWay) {
  Mixer mixer;
  std::vector<Clip> clips;
  for (int v = 0; v < Mixer::kVoices; ++v) clips.push_back(Level(100 + v, 0.001f));
  clips[7] = Level(50, 0.001f);  // the shortest
  for (auto& c : clips) mixer.Play(c);
  Pull(mixer, 10);
  EXPECT_EQ(mixer.activeVoices(), Mixer::kVoices);
  const Clip late = Level(200, 0.5f);
  mixer.Play(late);
  Pull(mixer, 45);
  // The short clip would have ended after 50; the late one still sounds.
  const std::vector<float> out = Pull(mixer, 100);
  EXPECT_NEAR(out[0], Value(late[0]) + Value(clips[0][0]) * (Mixer::kVoices - 1), 1e-5f);
  EXPECT_NEAR(out[99], Value(late[0]), 1e-5f);
}

TEST(Mixer, StopAllSilencesWhatWasAskedBeforeItEvenWithAFullRing) {
  Mixer mixer;
  const Clip a = Level(10, 0.1f), b = Level(10, 0.2f);
  mixer.Play(a);
  Pull(mixer, 2);
  int queued = 0;
  while (mixer.Play(a)) ++queued;
  EXPECT_GT(queued, 0);
  EXPECT_LT(queued, 1000) << "the ring must not grow";
  mixer.StopAll();
  EXPECT_EQ(Pull(mixer, 10), std::vector<float>(10, 0.0f));
  mixer.StopAll();
  mixer.Play(b);
  EXPECT_NEAR(Pull(mixer, 1)[0], 0.2f, 1e-4f);
}

TEST(Mixer, RefusesEmptyClipsAndNonFiniteSettings) {
  Mixer mixer;
  const Clip a = Level(4, 0.5f);
  EXPECT_FALSE(mixer.Play({}));
  EXPECT_FALSE(mixer.Play(a, std::numeric_limits<float>::quiet_NaN()));
  EXPECT_FALSE(mixer.Play(a, 1, std::numeric_limits<float>::infinity()));
  EXPECT_TRUE(mixer.Play(a, 7, 0));  // held to full volume and the lowest pitch
  const std::vector<float> out = Pull(mixer, 4);
  EXPECT_NEAR(out[0], 0.5f, 1e-4f);
}

}  // namespace
}  // namespace platform
