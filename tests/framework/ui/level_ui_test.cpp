// The level UI as the player meets it in a real level scene: the HUD's
// label, the settings root during play, and the haptics switch pressed
// through the pointer and still off in a second run over the same data.
#include <gtest/gtest.h>

#include <memory>

#include "app/autoplay.h"
#include "common/harness.h"
#include "framework/ui/settings_handler.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

using framework::ui::SettingsHandler;
using testing_support::TempDir;
using testing_support::TestEngine;

namespace {

constexpr const char* kHud = "LevelUI/HUD";
constexpr const char* kSettings = "LevelUI/HUD/SettingsRoot";
constexpr const char* kPanel = "LevelUI/HUD/SettingsRoot/SettingsPanel";
constexpr const char* kSwitchOn = "LevelUI/HUD/SettingsRoot/SettingsPanel/HapticRow/HapticOff";
constexpr const char* kSwitchOff = "LevelUI/HUD/SettingsRoot/SettingsPanel/HapticRow/HapticOn";

struct LevelRun {
  explicit LevelRun(const std::filesystem::path& data) : t(std::make_unique<TestEngine>(1, data)) {
    std::string error;
    e().SetSceneList(platform::SceneList::Load(testing_support::AssetPath("scenes/scenes.json"), error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(e().LoadSceneNow(1), "");
    t->Step(3);
  }
  platform::Engine& e() { return t->engine(); }
  platform::GameObject& Find(const char* path) {
    platform::GameObject* object = e().activeScene()->Find(path);
    EXPECT_NE(object, nullptr) << path;
    return *object;
  }
  bool Shown(const char* path) { return Find(path).activeInHierarchy(); }
  platform::Vec2 CenterOf(const char* path) {
    return Find(path).GetComponent<platform::RectTransform>()->ScreenRect().Center();
  }
  /// A tap, and a frame of layout for what the release showed.
  void Tap(platform::Vec2 at) { t->Play({testing_support::script::Down(at), testing_support::script::Up(at, 2)}); }
  std::unique_ptr<TestEngine> t;
};

TEST(LevelUiTest, HudAndSettingsOfALevelAndTheSwitchPersistsAcrossRuns) {
  TempDir data;
  {
    LevelRun run(data.path());
    EXPECT_TRUE(run.Shown(kHud));
    EXPECT_EQ(run.Find("LevelUI/HUD/LevelPill/Label").GetComponent<platform::Text>()->text, "LEVEL 1");
    EXPECT_FALSE(run.Shown(kSettings));

    // The start menu takes a release anywhere; this spot is clear of the HUD.
    const platform::Vec2 open = {270, 300};
    run.Tap(open);
    ASSERT_TRUE(run.Shown(kSettings));
    EXPECT_TRUE(run.Shown("LevelUI/HUD/MoneyPanel"));
    EXPECT_FALSE(run.Shown(kPanel));

    run.Tap(run.CenterOf("LevelUI/HUD/SettingsRoot/GearButton"));
    ASSERT_TRUE(run.Shown(kPanel));
    EXPECT_TRUE(run.Shown(kSwitchOn));
    EXPECT_FALSE(run.Shown(kSwitchOff));

    run.Tap(run.CenterOf(kSwitchOn));
    EXPECT_FALSE(SettingsHandler::IsHaptic());
    EXPECT_TRUE(run.Shown(kSwitchOff));
    EXPECT_FALSE(run.Shown(kSwitchOn));
    EXPECT_TRUE(run.Shown(kPanel));  // a release on the panel keeps it open

    run.Tap(open);
    EXPECT_FALSE(run.Shown(kPanel));
    EXPECT_EQ(run.t->log().Count(platform::LogLevel::Error), 0);
    EXPECT_EQ(run.t->log().Count(platform::LogLevel::Warning), 0);
  }
  LevelRun second(data.path());
  EXPECT_FALSE(SettingsHandler::IsHaptic());
  EXPECT_TRUE(second.Find(kSwitchOff).activeSelf());
  EXPECT_FALSE(second.Find(kSwitchOn).activeSelf());
}

TEST(LevelUiTest, UnderAutoplayTheHudNamesEachLevelAndSettingsShowOnlyDuringPlay) {
  TempDir data;
  LevelRun run(data.path());
  app::Autoplay bot(run.e());
  bool settingsDuringPlay = false, settingsOnCompleteScreen = false;
  for (int frame = 0; frame < 5000 && run.e().activeScene()->buildIndex() == 1; ++frame) {
    ASSERT_TRUE(bot.BeforeFrame()) << bot.failure();
    run.t->Step();
    if (run.e().activeScene()->buildIndex() != 1) break;
    if (run.Shown("LevelUI/LevelComplete"))
      settingsOnCompleteScreen |= run.Shown(kSettings);
    else
      settingsDuringPlay |= run.Shown(kSettings);
  }
  ASSERT_EQ(run.e().activeScene()->buildIndex(), 2);
  EXPECT_TRUE(settingsDuringPlay);
  EXPECT_FALSE(settingsOnCompleteScreen);
  run.t->Step();
  EXPECT_EQ(run.Find("LevelUI/HUD/LevelPill/Label").GetComponent<platform::Text>()->text, "LEVEL 2");
}

}  // namespace
