// What the two controllable characters share of their movement: the bound keys, read as held,
// and the eight directions they give.
#pragma once

#include "game/core/Game.h"

namespace game
{

// Whether the key bound to the global `binding` (input_left and the others) is held.
bool MoveKeyHeld(Var binding);

// Reads the four direction keys into the character's move_triger, move_angle and facing
// (image_xscale). Later keys overwrite earlier ones, so right wins over left and down over up;
// with no horizontal key the facing stays. Nothing is cleared: the Step clears move_triger first.
void ReadMoveKeys(Inst self);

}  // namespace game
