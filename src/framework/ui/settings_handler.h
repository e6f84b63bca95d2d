// The settings panel of a level: a haptics switch and a sound switch, each
// shown as two alternative objects, and a link to the privacy policy. A button opens and closes the
// panel; a pointer release outside every UI element closes it too. Its whole
// root is shown only during play, from the level's start to its end.
//
// The haptics switch belongs to the player, not to the scene: it lives in
// the preferences store under "Haptic" (1 means off; anything else, a fresh
// install included, means on) and is read from there on every access. The
// sound switch is kept the same way under "Sound"; switching it off also
// silences the sounds already playing.
#pragma once

#include <string>

#include "framework/di/injected_mono.h"
#include "framework/ui/finish_level_handler.h"
#include "framework/ui/start_menu.h"
#include "platform/core/game_object.h"

namespace framework::ui {

class SettingsHandler : public di::InjectedMono {
 public:
  static constexpr const char* HapticId = "Haptic";
  static bool IsHaptic();
  static void SetIsHaptic(bool on);
  static constexpr const char* SoundId = "Sound";
  static bool IsSound();
  static void SetIsSound(bool on);

  /// Closes the panel, shows the switch's state and hides the root until
  /// the level starts.
  void OnSyncStart() override;
  /// The close on an outside release. LateUpdate runs after every Update,
  /// routine, tween and the UI events of the frame, so a release on one of
  /// the panel's own buttons has already run that button's handler here.
  void LateUpdate() override;

  // Targets of the panel's buttons.
  /// Opens the panel, or closes it when it is open.
  void OpenView();
  void CloseView();
  void UpdateView();
  void OnEnableHaptic();
  void OnDisableHaptic();
  void OnEnableSound();
  void OnDisableSound();
  void OpenPrivacyPolicy();

  void OnStart(StartMenu::OnStartLevel);
  void OnFinishLevel(FinishLevelHandler::FinishSignal);

  bool isOpen() const { return _isOpen; }

  static void Reflect(platform::TypeBuilder<SettingsHandler>& t);

 private:
  std::string _url;
  platform::Ref<platform::GameObject> _view;
  platform::Ref<platform::GameObject> _root;
  platform::Ref<platform::GameObject> _hapticOn;   // shown while the switch is off
  platform::Ref<platform::GameObject> _hapticOff;  // shown while the switch is on
  platform::Ref<platform::GameObject> _soundOn;    // shown while sound is off
  platform::Ref<platform::GameObject> _soundOff;   // shown while sound is on
  bool _isOpen = false;
};

}  // namespace framework::ui
