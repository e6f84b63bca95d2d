/*
 * Runs the settings panel and its two stored switches. The static getters and setters go straight
 * to the current engine's preferences, so other code can ask without an instance, as HapticHandler
 * does. Each switch handler stores its value and then calls UpdateView, which redraws both pairs
 * of objects from the store. Level signals show and hide the root, while _isOpen tracks the panel
 * itself.
 */
#include "framework/ui/settings_handler.h"

#include "framework/ui/ui_helper.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/sdk/links.h"

namespace framework::ui {
namespace {
void SetActive(const platform::Ref<platform::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}
}  // namespace

void SettingsHandler::Reflect(platform::TypeBuilder<SettingsHandler>& t) {
  t.Base<di::InjectedMono>();
  t.Field("_url", &SettingsHandler::_url);
  t.Field("_view", &SettingsHandler::_view);
  t.Field("_root", &SettingsHandler::_root);
  t.Field("_hapticOn", &SettingsHandler::_hapticOn);
  t.Field("_hapticOff", &SettingsHandler::_hapticOff);
  t.Field("_soundOn", &SettingsHandler::_soundOn);
  t.Field("_soundOff", &SettingsHandler::_soundOff);
  t.Method("OpenView", &SettingsHandler::OpenView);
  t.Method("CloseView", &SettingsHandler::CloseView);
  t.Method("UpdateView", &SettingsHandler::UpdateView);
  t.Method("OnEnableHaptic", &SettingsHandler::OnEnableHaptic);
  t.Method("OnDisableHaptic", &SettingsHandler::OnDisableHaptic);
  t.Method("OnEnableSound", &SettingsHandler::OnEnableSound);
  t.Method("OnDisableSound", &SettingsHandler::OnDisableSound);
  t.Method("OpenPrivacyPolicy", &SettingsHandler::OpenPrivacyPolicy);
}

bool SettingsHandler::IsHaptic() { return platform::Engine::Current().prefs().GetInt(HapticId, 0) != 1; }

void SettingsHandler::SetIsHaptic(bool on) { platform::Engine::Current().prefs().SetInt(HapticId, on ? 0 : 1); }

bool SettingsHandler::IsSound() { return platform::Engine::Current().prefs().GetInt(SoundId, 0) != 1; }

void SettingsHandler::SetIsSound(bool on) {
  platform::Engine& engine = platform::Engine::Current();
  engine.prefs().SetInt(SoundId, on ? 0 : 1);
  // Stops what is already sounding; switching back on only stores the value and restarts nothing.
  if (!on) platform::AudioSystem::Of(engine).StopAll();
}

void SettingsHandler::OnSyncStart() {
  CloseView();
  UpdateView();
  SetActive(_root, false);
  if (!_signalBus) return;
  _signalBus->Sub<&SettingsHandler::OnStart>(this);
  _signalBus->Sub<&SettingsHandler::OnFinishLevel>(this);
}

void SettingsHandler::OnStart(StartMenu::OnStartLevel) { SetActive(_root, true); }

void SettingsHandler::OnFinishLevel(FinishLevelHandler::FinishSignal) { SetActive(_root, false); }

void SettingsHandler::LateUpdate() {
  if (!_isOpen || !platform::Input::GetMouseButtonUp(0)) return;
  // A release that has just opened the panel arrives here in the same frame with _isOpen already
  // true. The pointer is then over the UI, which keeps the panel from closing at once.
  if (!UiHelper::IsOnUi()) CloseView();
  UpdateView();
}

void SettingsHandler::OpenView() {
  if (_isOpen) {
    CloseView();
    return;
  }
  SetActive(_view, true);
  _isOpen = true;
}

void SettingsHandler::CloseView() {
  SetActive(_view, false);
  // Cleared along with the view, so LateUpdate stops watching releases and the next OpenView opens
  // the panel instead of closing it.
  _isOpen = false;
}

void SettingsHandler::UpdateView() {
  const bool on = IsHaptic();
  // The object shown is the opposite of the state: with haptics on, _hapticOff is active and
  // _hapticOn is hidden.
  SetActive(_hapticOn, !on);
  SetActive(_hapticOff, on);
  const bool sound = IsSound();
  SetActive(_soundOn, !sound);
  SetActive(_soundOff, sound);
}

void SettingsHandler::OnEnableHaptic() {
  SetIsHaptic(true);
  UpdateView();
}

void SettingsHandler::OnDisableHaptic() {
  SetIsHaptic(false);
  UpdateView();
}

void SettingsHandler::OnEnableSound() {
  SetIsSound(true);
  UpdateView();
}

void SettingsHandler::OnDisableSound() {
  SetIsSound(false);
  UpdateView();
}

void SettingsHandler::OpenPrivacyPolicy() { platform::sdk::Links::OpenURL(_url); }

}  // namespace framework::ui
