// Decoding sound files for the mixer, and the files refused at loading.
#include "platform/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "common/harness.h"
#include "platform/audio/mixer.h"

namespace platform {
namespace {

using testing_support::TempDir;

// Makes n samples of a sine at half amplitude, well inside full scale so that nothing clips. The
// length in seconds is n / rate: 2205 samples at 22050 last 0.1 s.
std::vector<float> Tone(int n, int rate, float hz) {
  std::vector<float> s(n);
  for (int i = 0; i < n; ++i) s[i] = 0.5f * std::sin(6.2831853f * hz * float(i) / float(rate));
  return s;
}

TEST(AudioClip, AWrittenFileReadsBackAtTheMixersRate) {
  TempDir dir;
  const std::vector<float> tone = Tone(4800, Mixer::kRate, 440);
  ASSERT_TRUE(WriteWav(dir / "tone.wav", tone, Mixer::kRate));
  std::string error;
  auto clip = LoadWav(dir / "tone.wav", error);
  ASSERT_TRUE(clip) << error;
  ASSERT_EQ(clip->samples.size(), tone.size());
  // The samples are scaled back to floats by the mixer's full scale; the tolerance is two steps of
  // a 16-bit sample, which leaves room for rounding.
  for (size_t i = 0; i < tone.size(); ++i)
    ASSERT_NEAR(float(clip->samples[i]) / Mixer::kFullScale, tone[i], 2.0f / 32767) << i;
  EXPECT_FLOAT_EQ(clip->seconds(), 0.1f);

  // Another rate is converted: the same tenth of a second.
  ASSERT_TRUE(WriteWav(dir / "slow.wav", Tone(2205, 22050, 440), 22050));
  clip = LoadWav(dir / "slow.wav", error);
  ASSERT_TRUE(clip) << error;
  EXPECT_NEAR(clip->seconds(), 0.1f, 0.002f);
}

TEST(AudioClip, BrokenFilesAreRefusedInOneLineNamingThem) {
  TempDir dir;
  ASSERT_TRUE(WriteWav(dir / "good.wav", Tone(4800, Mixer::kRate, 440), Mixer::kRate));
  std::ifstream in(dir / "good.wav", std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  // Half the bytes keep the start of a valid file but lose the end of its samples. The temporary
  // stream closes with the statement, so the file is complete before it is loaded.
  std::ofstream(dir / "cut.wav", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  std::ofstream(dir / "text.wav") << "not a sound at all, just some words in a file";
  // Writing no samples succeeds; it is loading that refuses the empty clip.
  ASSERT_TRUE(WriteWav(dir / "empty.wav", {}, Mixer::kRate));

  for (const char* name : {"missing.wav", "cut.wav", "text.wav", "empty.wav"}) {
    std::string error;
    EXPECT_FALSE(LoadWav(dir / name, error)) << name;
    EXPECT_NE(error.find(name), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace platform
