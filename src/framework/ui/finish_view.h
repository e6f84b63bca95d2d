// The win or the lose screen of a level: a panel, hidden when the scene
// starts, that FinishLevelHandler opens with the level's earnings and number.
// Its button calls OnCollect, which runs what the scene bound to `_onPress`
// (for example FinishLevelHandler.OnPressNext).
#pragma once

#include <cstdint>

#include "framework/di/injected_mono.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"

namespace framework::ui {

class FinishView : public di::InjectedMono {
 public:
  /// Hides the panel.
  void OnSyncStart() override;

  /// Opens the panel; the earnings block is shown exactly when `showEarn`
  /// is true, its amount always written (money form: "$1,5K"), and the level
  /// label reads "Level " and the running level number. Unset parts are
  /// passed over.
  void Show(bool showEarn, int32_t amountEarn);
  void OnCollect() { _onPress.Invoke(); }

  static void Reflect(platform::TypeBuilder<FinishView>& t);

 private:
  platform::Ref<platform::GameObject> _earn;
  platform::Ref<platform::Text> _earnText;
  platform::Ref<platform::Text> _levelText;
  platform::Ref<platform::GameObject> _view;
  platform::Event _onPress;
};

}  // namespace framework::ui
