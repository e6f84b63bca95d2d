/*
 * Turns the shared input flags into movement each frame, on the behaviour's own transform or
 * through the player's methods.
 */
#include "samples/di/player_controller.h"

#include "samples/moves.h"

namespace samples::di {

void PlayerController::Update() {
  const di::InputData* input = _inputSystem ? _inputSystem->InputData() : nullptr;
  if (!input) return;
  MoveByFlags(transform(), input->IsUp, input->IsDown, input->IsLeft, input->IsRight);
}

void PlayerMoveController::Update() {
  const di::InputData* input = _inputSystem ? _inputSystem->InputData() : nullptr;
  PlayerSingle* player = _player.Get();
  if (!input || !player) return;
  // Independent tests let held keys combine: up and right together make two moves in one frame.
  if (input->IsUp) player->MoveUp();
  if (input->IsDown) player->MoveDown();
  if (input->IsLeft) player->MoveLeft();
  if (input->IsRight) player->MoveRight();
}

}  // namespace samples::di
