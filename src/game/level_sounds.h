// The sounds of a level's UI: the tap that starts the level, and a press
// sound for every button below this object (inactive ones included, such as
// the level-complete screen's), added to each button's click when the level
// starts up. Placed on the level's UI root.
#pragma once

#include "framework/di/injected_mono.h"
#include "framework/ui/start_menu.h"

namespace game {

class LevelSounds : public framework::di::InjectedMono {
 public:
  void OnSyncStart() override;
  void OnStartLevel(framework::ui::StartMenu::OnStartLevel);

  static void Reflect(platform::TypeBuilder<LevelSounds>& t) { t.Base<framework::di::InjectedMono>(); }
};

}  // namespace game
