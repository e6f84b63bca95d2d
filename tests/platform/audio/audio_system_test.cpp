// The audio system over its device seam: clips by name, silence without a
// device, the capture buffer in step with game time, pausing without a
// jump, a device that goes away, and SDL's device through its dummy driver.
#include "platform/audio/audio_system.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "common/harness.h"
#include "platform/audio/sdl_audio_device.h"

namespace platform {
namespace {

using testing_support::TempDir;
using testing_support::TestEngine;

// The ramp gives each sample its own value, (i + 1) / 4000, so a captured value tells which sample
// of the clip was played. It starts above zero to stand out from silence and lasts 2000 samples,
// about 42 ms at the mixer's rate.
struct AudioSystemTest : ::testing::Test {
  AudioSystemTest() {
    std::vector<float> ramp(2000);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = float(i + 1) / 4000.0f;
    WriteWav(dir / "ramp.wav", ramp, Mixer::kRate);
  }
  AudioSystem& audio() { return AudioSystem::Of(t.engine()); }
  // The audio system takes ownership of the device; the returned reference is good only while the
  // system keeps it.
  CaptureAudioDevice& Capture() {
    auto device = std::make_unique<CaptureAudioDevice>();
    CaptureAudioDevice& ref = *device;
    audio().SetDevice(std::move(device));
    return ref;
  }

  TempDir dir;
  TestEngine t;
};

TEST_F(AudioSystemTest, TheCaptureBufferFollowsGameTimeAndHoldsThePlayedClip) {
  ASSERT_TRUE(audio().Load("ramp", dir / "ramp.wav"));
  CaptureAudioDevice& capture = Capture();
  t.Step(3, 0.01f);
  EXPECT_EQ(capture.samples().size(), 1440u);  // 30 ms
  EXPECT_EQ(capture.samples(), std::vector<float>(1440, 0.0f));
  audio().Play("ramp", 0.5f);
  audio().Play("no such clip");
  // 50 ms are 2400 samples: the 2000 of the ramp at half volume, then 400 of silence. The unknown
  // clip adds nothing to them.
  t.Step(1, 0.05f);
  ASSERT_EQ(capture.samples().size(), 1440u + 2400u);
  for (size_t i = 0; i < 2000; ++i) ASSERT_NEAR(capture.samples()[1440 + i], 0.5f * float(i + 1) / 4000, 1e-4f) << i;
  EXPECT_EQ(capture.samples().back(), 0.0f);
}

TEST_F(AudioSystemTest, PausedNothingIsMixedAndTheSoundGoesOnWhereItStood) {
  ASSERT_TRUE(audio().Load("ramp", dir / "ramp.wav"));
  CaptureAudioDevice& capture = Capture();
  audio().Play("ramp");
  t.Step(1, 0.01f);  // 480 samples
  audio().SetPaused(true);
  // Five paused frames would be 2400 samples, more than the whole ramp, so a clip that ran on
  // while paused would be over by now.
  t.Step(5, 0.01f);
  EXPECT_EQ(capture.samples().size(), 480u);
  audio().SetPaused(false);
  t.Step(1, 0.01f);
  ASSERT_EQ(capture.samples().size(), 960u);
  // Sample 480, counted from zero, carries 481 / 4000: the ramp resumes at the very next sample.
  EXPECT_NEAR(capture.samples()[480], 481.0f / 4000, 1e-4f);
}

TEST_F(AudioSystemTest, WithoutADeviceSoundsAreSilenceSaidInOneLine) {
  ASSERT_TRUE(audio().Load("ramp", dir / "ramp.wav"));
  audio().SetDevice(nullptr);
  EXPECT_EQ(t.log().CountContaining("audio: no device; sounds are silent"), 1);
  audio().Play("ramp");
  t.Step(3);
  // The notice about the absent device is logged below warning level, and playing without one adds
  // no complaint.
  EXPECT_EQ(t.log().Count(LogLevel::Warning) + t.log().Count(LogLevel::Error), 0);
}

TEST_F(AudioSystemTest, ADeviceThatGoesAwayLeavesTheGameRunningSilently) {
  ASSERT_TRUE(audio().Load("ramp", dir / "ramp.wav"));
  CaptureAudioDevice& capture = Capture();
  t.Step(1, 0.01f);
  capture.Fail();
  // The failure is noticed while stepping, and the system then drops the device, so the capture
  // reference must not be used after this.
  t.Step(3, 0.01f);
  EXPECT_EQ(audio().device(), nullptr);
  EXPECT_EQ(t.log().CountContaining("audio: the device went away (capture buffer); sounds are silent"), 1);
  audio().Play("ramp");
  t.Step(3, 0.01f);
  // 1 + 3 + 3 frames: none was lost to the failure.
  EXPECT_EQ(t.engine().time().frameCount, 7u);
}

TEST_F(AudioSystemTest, ABrokenOrDuplicateClipIsRefusedWithAWarningNamingIt) {
  std::ofstream(dir / "broken.wav") << "RIFF....WAVEfmt nonsense";
  EXPECT_FALSE(audio().Load("broken", dir / "broken.wav"));
  EXPECT_FALSE(audio().HasClip("broken"));
  EXPECT_EQ(t.log().Count(LogLevel::Warning), 1);
  EXPECT_TRUE(t.log().Contains("broken.wav"));
  EXPECT_TRUE(t.log().Contains("the game plays without it"));
  ASSERT_TRUE(audio().Load("ramp", dir / "ramp.wav"));
  // A name already loaded is refused, even with the same file, and this is the second warning.
  EXPECT_FALSE(audio().Load("ramp", dir / "ramp.wav"));
  EXPECT_EQ(t.log().Count(LogLevel::Warning), 2);
}

TEST_F(AudioSystemTest, SdlsDeviceIsPulledFromItsOwnThread) {
  // The hint has to be in place before the device is made and handed over; it is reset afterwards
  // so that it doesn't carry over to other tests.
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  ASSERT_TRUE(audio().Load("ramp", dir / "ramp.wav"));
  audio().SetDevice(std::make_unique<SdlAudioDevice>());
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  // A device that fails to open leaves none set, which skips the test rather than failing it.
  if (!audio().device()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  EXPECT_NE(audio().device()->Describe().find("dummy"), std::string::npos);
  EXPECT_TRUE(audio().device()->Alive());
  // The dummy driver pulls blocks in real time: the ramp (42 ms) is seen
  // sounding and then over, with no frame stepped meanwhile.
  audio().Play("ramp");
  bool sounded = false, ended = false;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!ended && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const int voices = audio().mixer().activeVoices();
    sounded = sounded || voices == 1;
    // No active voices counts as the end only once one has been seen; otherwise a look before the
    // sound starts would pass. Polling each millisecond is fine enough to catch a 42 ms clip, and
    // the five-second limit keeps a stalled driver from hanging the test.
    ended = sounded && voices == 0;
  }
  EXPECT_TRUE(ended);
  audio().SetPaused(true);
  // Pausing must not be mistaken for a device that went away.
  EXPECT_TRUE(audio().device()->Alive());
  audio().SetDevice(nullptr);
}

}  // namespace
}  // namespace platform
