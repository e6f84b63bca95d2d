/*
 * Moves the object's own transform by one frame's step per call, so steady motion needs repeated
 * calls.
 */
#include "samples/di/player_single.h"

#include "samples/moves.h"

namespace samples::di {

void PlayerSingle::MoveUp() { Move(transform(), kUp); }
void PlayerSingle::MoveDown() { Move(transform(), kDown); }
void PlayerSingle::MoveLeft() { Move(transform(), kLeft); }
void PlayerSingle::MoveRight() { Move(transform(), kRight); }

}  // namespace samples::di
