#include "game/level_sounds.h"

#include <vector>

#include "game/sounds.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"

namespace game {

void LevelSounds::OnSyncStart() {
  if (_signalBus) _signalBus->Sub<&LevelSounds::OnStartLevel>(this);
  std::vector<platform::Button*> buttons;
  gameObject().GetComponentsInChildren(buttons, true);
  // After the scene's own listeners: a press that switches sound off is
  // already silent, one that switches it on is heard.
  for (platform::Button* button : buttons) button->onClick.AddListener([] { Sounds::Play(Cue::ButtonPress); });
}

void LevelSounds::OnStartLevel(framework::ui::StartMenu::OnStartLevel) { Sounds::Play(Cue::TapToStart); }

}  // namespace game
