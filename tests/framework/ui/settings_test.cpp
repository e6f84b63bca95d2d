// The settings panel: the stored haptics and sound switches and their
// objects, the
// light haptic, opening and closing (also by a release outside the UI), the
// root's visibility during play, the privacy link, and the UI raycast.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/haptic_handler.h"
#include "framework/ui/settings_handler.h"
#include "framework/ui/ui_helper.h"
#include "platform/audio/audio_system.h"
#include "platform/sdk/haptics.h"
#include "platform/sdk/links.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "ui_scene.h"

using namespace framework::ui;
using platform::Vec2;
using ui_test::SetField;

namespace {

/// Records haptics and links instead of reaching SDL.
struct Recorders {
  // SetBackend hands back the backend it replaces, which is kept for the destructor. The lambdas
  // capture this, so the recorder has to stay at one address while they are installed.
  Recorders() {
    haptics = platform::sdk::Haptics::SetBackend([this] { ++taps; });
    links = platform::sdk::Links::SetBackend([this](const std::string& url) {
      // Reports the link as opened, so the caller sees a success without a browser.
      opened.push_back(url);
      return true;
    });
  }
  ~Recorders() {
    platform::sdk::Haptics::SetBackend(std::move(haptics));
    platform::sdk::Links::SetBackend(std::move(links));
  }
  int taps = 0;
  std::vector<std::string> opened;
  platform::sdk::Haptics::Backend haptics;
  platform::sdk::Links::Backend links;
};

/// A canvas (540 x 960 pixels at the default screen) with a settings root
/// holding the panel and the switch's two objects, and a button elsewhere.
struct SettingsTest : ::testing::Test {
  // Parents come before children and objects before the fields that name them, because SetField
  // resolves paths at once. The first frame runs last, with all fields set.
  void Build(bool withRoot = true) {
    s.Build();
    s.Add<platform::EventSystem>("EventSystem");
    s.Add<platform::Canvas>("Canvas");
    s.Add<platform::GraphicRaycaster>("Canvas");
    Image("Canvas/Root", {0, 0}, {1, 1});  // the root itself takes no raycasts
    s.scene().Find("Canvas/Root")->GetComponent<platform::Image>()->raycastTarget = false;
    Image("Canvas/Root/Panel", {200, 400}, {300, 300});
    // Each switch's two objects share one place, so a tap there meets whichever is active.
    Image("Canvas/Root/Panel/On", {0, 0}, {100, 100});
    Image("Canvas/Root/Panel/Off", {0, 0}, {100, 100});
    Image("Canvas/Root/Panel/SoundOn", {0, -120}, {100, 100});
    Image("Canvas/Root/Panel/SoundOff", {0, -120}, {100, 100});
    Image("Canvas/Elsewhere", {-300, -700}, {200, 200});
    settings = &s.Add<SettingsHandler>("Settings");
    SetField(*settings, "_url", "https://kestrelstudio.example/privacy");
    SetField(*settings, "_view", "Canvas/Root/Panel");
    SetField(*settings, "_hapticOn", "Canvas/Root/Panel/On");
    SetField(*settings, "_hapticOff", "Canvas/Root/Panel/Off");
    SetField(*settings, "_soundOn", "Canvas/Root/Panel/SoundOn");
    SetField(*settings, "_soundOff", "Canvas/Root/Panel/SoundOff");
    if (withRoot) SetField(*settings, "_root", "Canvas/Root");
    s.Start();
  }
  // The first Add creates the object if needed; the second finds it and puts the image on the same
  // object.
  platform::Image& Image(const std::string& path, Vec2 position, Vec2 size) {
    auto& rect = s.Add<platform::RectTransform>(path);
    rect.SetAnchoredPosition(position);
    rect.sizeDelta = size;
    return s.Add<platform::Image>(path);
  }
  // Reads the object's own flag, not its parents', so a switch object can count as shown while the
  // panel around it is closed.
  bool Shown(const std::string& path) { return s.scene().Find(path)->activeSelf(); }
  Vec2 CenterOf(const std::string& path) {
    return s.scene().Find(path)->GetComponent<platform::RectTransform>()->ScreenRect().Center();
  }

  // Declared before the scene, so it is destroyed after it and the recording backends stay
  // installed until the engine is gone.
  Recorders recorders;
  ui_test::UiScene s;
  // Set by Build and owned by the scene; null until then.
  SettingsHandler* settings = nullptr;
};

TEST_F(SettingsTest, FreshInstallHasHapticsOn) {
  Build();
  EXPECT_TRUE(SettingsHandler::IsHaptic());
  // The _hapticOff object is the one shown while haptics are on, as it is the one to press to
  // switch them off.
  EXPECT_TRUE(Shown("Canvas/Root/Panel/Off"));
  EXPECT_FALSE(Shown("Canvas/Root/Panel/On"));
  HapticHandler::SmallHaptic();
  EXPECT_EQ(recorders.taps, 1);
}

TEST_F(SettingsTest, SwitchingOffStopsTheHapticAndIsStored) {
  Build();
  settings->OnDisableHaptic();
  EXPECT_FALSE(SettingsHandler::IsHaptic());
  // The stored value is inverted: 1 means off and 0 means on.
  EXPECT_EQ(s.prefs().GetInt(SettingsHandler::HapticId), 1);
  EXPECT_TRUE(Shown("Canvas/Root/Panel/On"));
  EXPECT_FALSE(Shown("Canvas/Root/Panel/Off"));
  HapticHandler::SmallHaptic();
  EXPECT_EQ(recorders.taps, 0);
  settings->OnEnableHaptic();
  // The default of -1 tells a stored 0 apart from a missing key.
  EXPECT_EQ(s.prefs().GetInt(SettingsHandler::HapticId, -1), 0);
  HapticHandler::SmallHaptic();
  EXPECT_EQ(recorders.taps, 1);
}

TEST_F(SettingsTest, TheSoundSwitchIsStoredLikeTheHapticsOneAndSilencesWhatPlays) {
  Build();
  EXPECT_TRUE(SettingsHandler::IsSound());
  EXPECT_TRUE(Shown("Canvas/Root/Panel/SoundOff"));
  EXPECT_FALSE(Shown("Canvas/Root/Panel/SoundOn"));

  auto& audio = platform::AudioSystem::Of(s.t().engine());
  // The audio system takes ownership of the device, so a plain pointer is kept to read the
  // samples. It is valid only while that device stays installed.
  auto device = std::make_unique<platform::CaptureAudioDevice>();
  auto* capture = device.get();
  audio.SetDevice(std::move(device));
  // 48000 samples at 48000 per second last one second, far longer than the few frames stepped
  // here, so the later silence cannot come from the clip ending.
  ASSERT_TRUE(platform::WriteWav(s.t().dataDir() / "long.wav", std::vector<float>(48000, 0.5f), 48000));
  ASSERT_TRUE(audio.Load("long", s.t().dataDir() / "long.wav"));
  audio.Play("long");
  s.t().Step();
  // Proves that the clip is sounding before the switch is pressed; otherwise the zero below would
  // mean nothing.
  ASSERT_EQ(capture->samples().back(), 0.5f);

  settings->OnDisableSound();
  EXPECT_FALSE(SettingsHandler::IsSound());
  EXPECT_EQ(s.prefs().GetInt(SettingsHandler::SoundId), 1);
  EXPECT_TRUE(Shown("Canvas/Root/Panel/SoundOn"));
  EXPECT_FALSE(Shown("Canvas/Root/Panel/SoundOff"));
  EXPECT_TRUE(SettingsHandler::IsHaptic()) << "the switches are apart";
  s.t().Step();
  EXPECT_EQ(capture->samples().back(), 0.0f);
  settings->OnEnableSound();
  EXPECT_EQ(s.prefs().GetInt(SettingsHandler::SoundId, -1), 0);
  EXPECT_TRUE(SettingsHandler::IsSound());
}

TEST_F(SettingsTest, OnlyAStoredOneMeansOff) {
  Build();
  // The check is for exactly 1, not for any nonzero value, so 2 and -1 still read as on. Writing
  // the prefs directly also shows that the stored value is read on each call, not kept from the
  // start.
  for (auto [stored, on] : {std::pair{1, false}, {0, true}, {2, true}, {-1, true}}) {
    s.prefs().SetInt(SettingsHandler::HapticId, stored);
    EXPECT_EQ(SettingsHandler::IsHaptic(), on) << stored;
    s.prefs().SetInt(SettingsHandler::SoundId, stored);
    EXPECT_EQ(SettingsHandler::IsSound(), on) << stored;
  }
}

TEST_F(SettingsTest, OpenViewTogglesAndCloseViewCloses) {
  Build();
  EXPECT_FALSE(Shown("Canvas/Root/Panel"));
  settings->OpenView();
  EXPECT_TRUE(Shown("Canvas/Root/Panel"));
  settings->OpenView();
  EXPECT_FALSE(Shown("Canvas/Root/Panel"));
  EXPECT_FALSE(settings->isOpen());
  settings->OpenView();
  settings->CloseView();
  EXPECT_FALSE(settings->isOpen());
}

TEST_F(SettingsTest, RootIsShownOnlyDuringPlay) {
  Build();
  // Build leaves the root active, so it is the handler's start that hides it.
  EXPECT_FALSE(Shown("Canvas/Root"));
  s.Fire(StartMenu::OnStartLevel{});
  EXPECT_TRUE(Shown("Canvas/Root"));
  s.Fire(FinishLevelHandler::FinishSignal(true, 20, true));
  EXPECT_FALSE(Shown("Canvas/Root"));
}

TEST_F(SettingsTest, WithoutARootStartAndLevelSignalsTouchNoRoot) {
  Build(/*withRoot=*/false);
  // With _root unset the object keeps the active state Build gave it, through the start and both
  // signals.
  EXPECT_TRUE(Shown("Canvas/Root"));
  s.Fire(StartMenu::OnStartLevel{});
  s.Fire(FinishLevelHandler::FinishSignal(false, 0, false));
  EXPECT_TRUE(Shown("Canvas/Root"));
}

TEST_F(SettingsTest, AReleaseOverTheUiKeepsThePanelOpenAndOneOverTheWorldClosesIt) {
  Build();
  // Starting the level shows the root; under a hidden root the panel would not be active in the
  // hierarchy and a tap on it would find no graphic.
  s.Fire(StartMenu::OnStartLevel{});
  settings->OpenView();
  // Gives the newly opened panel a frame of layout before its centre is used.
  s.t().Step();
  s.t().TapAt(CenterOf("Canvas/Root/Panel"));
  EXPECT_TRUE(settings->isOpen());
  // What counts is whether the release is over any UI graphic, not whether it is over the panel.
  s.t().TapAt(CenterOf("Canvas/Elsewhere"));  // UI outside the panel
  EXPECT_TRUE(settings->isOpen());
  s.t().TapAt({20, 480});  // the game world
  EXPECT_FALSE(settings->isOpen());
  EXPECT_FALSE(Shown("Canvas/Root/Panel"));
}

TEST_F(SettingsTest, WithThePanelClosedReleasesChangeNothing) {
  Build();
  s.Fire(StartMenu::OnStartLevel{});
  // Changed behind the handler's back: a refresh would swap the two objects, so Off still being
  // shown at the end proves that neither release caused one.
  s.prefs().SetInt(SettingsHandler::HapticId, 1);  // the objects are only refreshed while open
  s.t().TapAt({20, 480});
  s.t().TapAt(CenterOf("Canvas/Elsewhere"));
  EXPECT_FALSE(settings->isOpen());
  EXPECT_TRUE(Shown("Canvas/Root/Panel/Off"));
}

TEST_F(SettingsTest, APanelButtonRunsBeforeTheOutsideCheck) {
  Build();
  s.Fire(StartMenu::OnStartLevel{});
  // Pressing this button hides the object it sits on. The panel must stay open all the same: On
  // appears in the same place, with the panel behind it.
  auto& button = s.scene().Find("Canvas/Root/Panel/Off")->AddComponent<platform::Button>();
  // The binding is given in scene-file form and names the object, component and method to call.
  ui_test::SetField(button, "onClick",
                    {{{"object", "Settings"}, {"component", "SettingsHandler"}, {"method", "OnDisableHaptic"}}});
  settings->OpenView();
  s.t().Step();
  s.t().TapAt(CenterOf("Canvas/Root/Panel/Off"));
  EXPECT_FALSE(SettingsHandler::IsHaptic());
  EXPECT_TRUE(settings->isOpen());
  EXPECT_TRUE(Shown("Canvas/Root/Panel/On"));
}

TEST_F(SettingsTest, ASwitchedOffButtonIgnoresThePointer) {
  Build();
  s.Fire(StartMenu::OnStartLevel{});
  auto& button = s.scene().Find("Canvas/Root/Panel/Off")->AddComponent<platform::Button>();
  ui_test::SetField(button, "onClick",
                    {{{"object", "Settings"}, {"component", "SettingsHandler"}, {"method", "OnDisableHaptic"}}});
  // The button no longer acts, but the release is still over the panel's graphics, so it does not
  // count as outside and the panel stays open.
  ui_test::SetField(button, "interactable", false);
  settings->OpenView();
  s.t().Step();
  s.t().TapAt(CenterOf("Canvas/Root/Panel/Off"));
  EXPECT_TRUE(SettingsHandler::IsHaptic());
  EXPECT_TRUE(settings->isOpen());
}

TEST_F(SettingsTest, PrivacyPolicyOpensTheScenesAddressOnly) {
  Build();
  settings->OpenPrivacyPolicy();
  // The address is read at each call, so the changed field takes effect at once. This one is
  // refused with a single warning and never reaches the backend, which leaves one entry in the
  // list.
  SetField(*settings, "_url", "file:///etc/passwd");
  settings->OpenPrivacyPolicy();
  EXPECT_EQ(recorders.opened, std::vector<std::string>{"https://kestrelstudio.example/privacy"});
  EXPECT_EQ(s.t().log().Count(platform::LogLevel::Warning), 1);
}

TEST_F(SettingsTest, UiRaycastFindsGraphicsUnderThePointerOnRaycastCanvasesOnly) {
  Build();
  s.t().Step();
  s.t().MoveTo(CenterOf("Canvas/Elsewhere"));
  std::vector<platform::RaycastResult>& results = UiHelper::RaycastMouse();
  // The result is a reference to one shared list that the next raycast overwrites, so copy
  // whatever has to outlast it.
  EXPECT_EQ(&results, &UiHelper::results);
  // Only one hit, because the settings root and all beneath it are hidden before play.
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].gameObject.Get(), s.scene().Find("Canvas/Elsewhere"));
  EXPECT_TRUE(UiHelper::IsOnUi());

  s.t().MoveTo({20, 480});
  EXPECT_FALSE(UiHelper::IsOnUi());
  // A miss empties the shared list instead of leaving the earlier hit in it.
  EXPECT_TRUE(UiHelper::results.empty());

  // The image is still there and active; without an enabled raycaster on its canvas it is not
  // found.
  s.scene().Find("Canvas")->GetComponent<platform::GraphicRaycaster>()->SetEnabled(false);
  s.t().MoveTo(CenterOf("Canvas/Elsewhere"));
  EXPECT_FALSE(UiHelper::IsOnUi());
}

TEST_F(SettingsTest, WithoutAnEventSystemNothingIsOnTheUi) {
  Build();
  // A disabled event system counts as none, even though its object stays in the scene. The pointer
  // is over a graphic that would otherwise be hit.
  s.scene().Find("EventSystem")->GetComponent<platform::EventSystem>()->SetEnabled(false);
  s.t().MoveTo(CenterOf("Canvas/Elsewhere"));
  EXPECT_FALSE(UiHelper::IsOnUi());
  EXPECT_TRUE(UiHelper::results.empty());
}

}  // namespace
