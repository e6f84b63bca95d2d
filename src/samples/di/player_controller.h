// The injection sample's two players. PlayerController moves its own object
// from the injected InputSystem's flags; PlayerMoveController drives the
// scene's PlayerSingle from the same flags. Both get their collaborators
// through In fields only.
#pragma once

#include "framework/di/injected_mono.h"
#include "samples/di/input_system.h"
#include "samples/di/player_single.h"

namespace samples::di {

class PlayerController : public framework::di::InjectedMono {
 public:
  void Update() override;

  static void Reflect(platform::TypeBuilder<PlayerController>& t) {
    t.Base<framework::di::InjectedMono>();
    t.Field("_inputSystem", &PlayerController::_inputSystem, framework::di::In{});
  }

 private:
  platform::Ref<InputSystem> _inputSystem;
};

class PlayerMoveController : public framework::di::InjectedMono {
 public:
  void Update() override;

  static void Reflect(platform::TypeBuilder<PlayerMoveController>& t) {
    t.Base<framework::di::InjectedMono>();
    t.Field("_inputSystem", &PlayerMoveController::_inputSystem, framework::di::In{});
    t.Field("_player", &PlayerMoveController::_player, framework::di::In{});
  }

 private:
  platform::Ref<InputSystem> _inputSystem;
  platform::Ref<PlayerSingle> _player;
};

}  // namespace samples::di
