// The game's sounds in a whole run: the bot plays the first level headless
// into a capture buffer, and each effect's samples are found in the buffer
// at the moment the game shows it, in the order a player meets them. With
// the sound switch off (from an earlier run) the buffer stays silent.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "app/autoplay.h"
#include "app/game_app.h"
#include "common/harness.h"
#include "framework/ui/settings_handler.h"
#include "game/likes_counter.h"
#include "game/object_dragger.h"
#include "game/score_checker.h"
#include "game/sounds.h"
#include "platform/audio/audio_system.h"
#include "platform/sdk/sdk.h"
#include "platform/ui/graphic.h"

namespace {

using game::Cue;
using testing_support::TempDir;

constexpr float kFrame = 1.0f / 60;

app::Options OneLevel(const std::filesystem::path& data) {
  app::Options o;
  o.headless = true;
  o.levels = 1;
  o.dataDir = data;
  o.fixedDt = kFrame;
  o.seed = 3;
  return o;
}

struct Moment {
  Cue cue;
  size_t sample;  // where its sound must begin in the buffer
  float pitch = 1;
};

// What a player sees, frame by frame, that a sound belongs to.
struct Watch {
  explicit Watch(platform::Engine& engine) : e(engine) {}
  platform::Engine& e;
  bool menu = true, panel = false, fireworks = false, heart = true;
  int zones = 0, scene = -1;
  std::string likes;

  bool Active(const char* path) const {
    platform::GameObject* o = e.activeScene()->Find(path);
    return o && o->activeSelf();
  }
  std::string Likes() const {
    platform::GameObject* o = e.activeScene()->Find("LevelUI/LevelComplete/LikesCard/LikesPill/Count");
    auto* label = o ? o->GetComponent<platform::Text>() : nullptr;
    return label ? label->text : "";
  }
  void Reset() {
    scene = e.activeScene()->buildIndex();
    menu = Active("UI/StartMenu");
    panel = Active("LevelUI/HUD/SettingsRoot/SettingsPanel");
    fireworks = Active("Fireworks/Burst1");
    heart = Active("LevelUI/LevelComplete/LikesCard/HeartGroup/Heart/Cover");
    zones = game::ScoreChecker::numberOfTriggered;
    likes = Likes();
  }
  // The moments of the frame just run, in the order their sounds were asked.
  void Seen(size_t at, std::vector<Moment>& out) {
    if (e.activeScene()->buildIndex() != scene) {
      out.push_back({Cue::ButtonPress, at});  // the next-level button
      Reset();
      return;
    }
    if (menu && !Active("UI/StartMenu")) out.push_back({Cue::TapToStart, at});
    if (panel != Active("LevelUI/HUD/SettingsRoot/SettingsPanel")) out.push_back({Cue::ButtonPress, at});
    const auto& input = platform::InputSystem::Of(e);
    if (input.pointerPressedThisFrame() && input.pressedObject() &&
        input.pressedObject()->GetComponent<game::ObjectDragger>())
      out.push_back({Cue::HandleGrabbed, at});
    for (int held = zones + 1; held <= game::ScoreChecker::numberOfTriggered; ++held)
      out.push_back({Cue::ZoneEntered, at, game::Sounds::ZonePitch(held)});
    if (!fireworks && Active("Fireworks/Burst1")) {
      out.push_back({Cue::PoseComplete, at});
      out.push_back({Cue::Fireworks, at});
    }
    if (heart && !Active("LevelUI/LevelComplete/LikesCard/HeartGroup/Heart/Cover")) out.push_back({Cue::HeartPop, at});
    const std::string likesNow = Likes();
    if (likesNow != likes && likes != "") {
      // The counter ticks at most every kTickSoundInterval of game time.
      double last = -1;
      for (auto it = out.rbegin(); it != out.rend(); ++it)
        if (it->cue == Cue::LikesTick) {
          last = double(it->sample) / platform::Mixer::kRate;
          break;
        }
      const double now = double(at) / platform::Mixer::kRate;
      if (last < 0 || now - last >= game::LikesCounter::kTickSoundInterval - 1e-6) out.push_back({Cue::LikesTick, at});
    }
    Reset();
  }
};

// The cue as the mixer plays it alone: its first `length` samples.
std::vector<float> Alone(const std::filesystem::path& folder, const Moment& m, size_t length) {
  std::string error;
  auto clip = platform::LoadWav(folder / game::Sounds::FileOf(m.cue), error);
  EXPECT_TRUE(clip) << error;
  if (!clip) return {};
  platform::Mixer mixer;
  mixer.Play(clip->view(), game::Sounds::VolumeOf(m.cue), m.pitch);
  std::vector<float> out(length);
  mixer.Mix(out);
  return out;
}

struct Played {
  std::vector<float> samples;
  std::vector<Moment> moments;
};

Played PlayLevelOne(const std::filesystem::path& data) {
  platform::sdk::SocialNetwork::ResetForTests();
  app::GameApp game(OneLevel(data));
  EXPECT_EQ(game.Init(), "");
  platform::Engine& e = game.engine();
  auto device = std::make_unique<platform::CaptureAudioDevice>();
  platform::CaptureAudioDevice* capture = device.get();
  platform::AudioSystem::Of(e).SetDevice(std::move(device));
  app::Autoplay bot(e);
  Watch watch(e);
  Played run;
  bool watching = false;
  while (bot.levelsCompleted() < 1 && e.time().frameCount < 5000) {
    EXPECT_TRUE(bot.BeforeFrame()) << bot.failure();
    const size_t at = capture->samples().size();
    e.Step(kFrame);
    if (watching) watch.Seen(at, run.moments);
    if (!watching && e.activeScene()->buildIndex() == 1) {
      watching = true;
      watch.Reset();
    }
  }
  // The last press, the next-level button, shows in the frame after.
  const size_t at = capture->samples().size();
  e.Step(kFrame);
  watch.Seen(at, run.moments);
  e.Step(kFrame);
  run.samples = capture->samples();
  return run;
}

TEST(SoundMoments, EachEffectIsInTheBufferAtItsMomentInOrder) {
  TempDir data;
  const Played run = PlayLevelOne(data.path());
  std::string error;
  const std::filesystem::path sounds = app::GameApp::SoundsDir(error);
  ASSERT_FALSE(sounds.empty()) << error;

  // The order a player meets them: the bot taps, opens and closes the
  // settings, places four handles, then the show and the next-level button.
  std::vector<Cue> order;
  for (const Moment& m : run.moments)
    if (order.empty() || m.cue != Cue::LikesTick || order.back() != Cue::LikesTick) order.push_back(m.cue);
  const std::vector<Cue> expected = {Cue::TapToStart,  Cue::ButtonPress,   Cue::ButtonPress, Cue::HandleGrabbed,
                                     Cue::ZoneEntered, Cue::HandleGrabbed, Cue::ZoneEntered, Cue::HandleGrabbed,
                                     Cue::ZoneEntered, Cue::HandleGrabbed, Cue::ZoneEntered, Cue::PoseComplete,
                                     Cue::Fireworks,   Cue::HeartPop,      Cue::LikesTick,   Cue::ButtonPress};
  ASSERT_EQ(order.size(), expected.size());
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(int(order[i]), int(expected[i])) << "sound " << i;
  int ticks = 0;
  for (const Moment& m : run.moments) ticks += m.cue == Cue::LikesTick;
  EXPECT_GE(ticks, 4);
  EXPECT_LT(ticks, 40) << "the likes must not tick every frame";

  // Nothing sounds before the tap.
  ASSERT_FALSE(run.moments.empty());
  for (size_t i = 0; i < run.moments.front().sample; ++i) ASSERT_EQ(run.samples[i], 0.0f) << i;

  // Each effect's own samples begin at its moment: projected onto the
  // sound played alone, the buffer there gives back about that sound, with
  // the other effects that overlap it adding little.
  for (const Moment& m : run.moments) {
    const size_t length = std::min<size_t>(1200, run.samples.size() - m.sample);
    const std::vector<float> alone = Alone(sounds, m, length);
    double dot = 0, norm = 0;
    for (size_t i = 0; i < alone.size(); ++i) {
      dot += double(run.samples[m.sample + i]) * alone[i];
      norm += double(alone[i]) * alone[i];
    }
    ASSERT_GT(norm, 0) << game::Sounds::FileOf(m.cue);
    EXPECT_NEAR(dot / norm, 1.0, 0.2) << game::Sounds::FileOf(m.cue) << " at sample " << m.sample;
  }
}

TEST(SoundMoments, WithTheSoundSwitchedOffInAnEarlierRunTheBufferStaysSilent) {
  TempDir data;
  {
    app::GameApp first(OneLevel(data.path()));
    ASSERT_EQ(first.Init(), "");
    framework::ui::SettingsHandler::SetIsSound(false);
  }
  const Played run = PlayLevelOne(data.path());
  EXPECT_GT(run.moments.size(), 10u);
  ASSERT_GT(run.samples.size(), size_t(platform::Mixer::kRate));
  for (size_t i = 0; i < run.samples.size(); ++i) ASSERT_EQ(run.samples[i], 0.0f) << i;
}

}  // namespace
