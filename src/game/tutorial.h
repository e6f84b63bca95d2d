// The guide: an animated hand on its own canvas, shown half a second after
// play begins and hidden as soon as the player presses a handle.
#pragma once

#include "framework/di/injected_mono.h"
#include "framework/runtime/wait_system.h"
#include "framework/ui/start_menu.h"
#include "game/signals.h"
#include "platform/fx/animator.h"
#include "platform/ui/canvas.h"

namespace game {

class Tutorial : public framework::di::InjectedMono {
 public:
  /// Hides the guide and subscribes to the start of play and to presses.
  void OnSyncStart() override;

  static constexpr float kShowDelay = 0.5f;

  static void Reflect(platform::TypeBuilder<Tutorial>& t);

 private:
  void OnStartLevel(framework::ui::StartMenu::OnStartLevel);
  void OnFirstTap(game::OnFirstTap);
  void Show();

  platform::Ref<framework::runtime::WaitSystem> _wait;
  platform::Ref<platform::Canvas> _canvas;
  platform::Ref<platform::Animator> _animator;
};

}  // namespace game
