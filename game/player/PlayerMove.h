// What the two controllable characters share of their movement: the bound keys, read as held,
// and the eight directions they give.
#pragma once

#include "game/core/Game.h"

namespace game
{

// Whether the key bound to the global `binding` (input_left and the others) is held.
bool MoveKeyHeld(Var binding);

// Plays animation name unless it is the one playing: a running animation is never restarted.
void KeepAnimation(const char* name);

// What a character shows in its stances: the camera zoom while it walks or crouches and while it
// runs, and the animations it plays moving (walking and running alike) and standing, upright and
// crouched. A character that never crouches leaves the crouched ones null.
struct StanceLooks
{
    double zoom;
    double runZoom;
    const char* moving;
    const char* standing;
    const char* crouchMoving;
    const char* crouchStanding;
};

// Moves the character in its stance move_state ("walk", "run" or "crouch"): image speed 1 and
// friction 0.7; while a direction key is held (move_triger) and the movement is not locked, speed
// 8 walking, 13 running (image speed 1.3) and 6 crouching with the moving animation and the
// stance's zoom, otherwise the standing animation.
void StepStance(Inst self, const StanceLooks& looks);

// While detection_scale is above 0, makes the detection volume (obj_player_collision) when it has
// none and scales it to detection_scale, mirrored with the character's facing.
void KeepDetectionVolume(Inst self);

// Reads the four direction keys into the character's move_triger, move_angle and facing
// (image_xscale). Later keys overwrite earlier ones, so right wins over left and down over up;
// with no horizontal key the facing stays. Nothing is cleared: the Step clears move_triger first.
void ReadMoveKeys(Inst self);

}  // namespace game
