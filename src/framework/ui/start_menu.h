// The tap-to-start screen of a level: while it is up, the first release of
// the primary pointer anywhere starts the level (or, with IsTap off, only a
// bound button's OnClick does). Starting announces OnStartLevel on the
// scene's signal bus, hides the view and switches the menu off.
//
// With a squash object set, the start waits for a short squash of that
// object in unscaled time; releases and clicks during the squash are
// ignored, so the level starts exactly once.
#pragma once

#include <functional>

#include "framework/di/injected_mono.h"
#include "framework/signals/signal_bus.h"
#include "platform/core/game_object.h"

namespace framework::ui {

class StartMenu : public di::InjectedMono {
 public:
  /// The level has been started.
  struct OnStartLevel : signals::ISignal {};

  /// When true, a pointer release anywhere starts the level.
  bool IsTap = true;

  /// Shows the view one frame after the menu is first enabled.
  void Start() override;
  /// The tap test.
  void Update() override;

  /// Starts the level (after the squash, when one is set).
  void OnClick();
  /// The squash of `_squashObject`, then `callBack`; with no squash object
  /// the callback runs at once.
  platform::Routine SquashRoutine(std::function<void()> callBack);

  /// Length of the squash, in unscaled seconds.
  static constexpr float kSquashSeconds = 0.2f;

  static void Reflect(platform::TypeBuilder<StartMenu>& t);

 private:
  platform::Routine ShowView();
  void StartLevel();

  platform::Ref<platform::GameObject> _view;
  platform::Ref<platform::Transform> _squashObject;
  bool squashing = false;
};

}  // namespace framework::ui
