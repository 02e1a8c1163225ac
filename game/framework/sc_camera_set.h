// sc_camera_set: how the game steers the camera manager (obj_camera_manager). The target setters
// let the camera glide to a new centre or zoom; the "now" setters cut to one at once, and the
// manager's easing then takes the camera back towards its targets unless the caller moves those
// too. camera_set_shake starts a decaying jitter (obj_camera_shake).
//
// Each setter writes every camera manager (and every instance of a type derived from it) and
// returns undefined; a missing argument writes undefined. In a room that places no camera
// manager the setters and camera_set_shake do nothing: the player steers the camera every step,
// in every room. All run with the caller as self.
#pragma once

#include "game/core/Game.h"

namespace game
{

// (x): the centre the camera glides to, horizontally.
GAME_SCRIPT_DECL(camera_set_target_x)
// (y): likewise vertically.
GAME_SCRIPT_DECL(camera_set_target_y)
// (zoom): the zoom the camera glides to (a larger zoom shows more of the room).
GAME_SCRIPT_DECL(camera_set_target_zoom)
// (x): moves the centre at once, through the manager's built-in x.
GAME_SCRIPT_DECL(camera_set_now_x)
// (y): likewise vertically.
GAME_SCRIPT_DECL(camera_set_now_y)
// (zoom): sets the zoom at once.
GAME_SCRIPT_DECL(camera_set_now_zoom)
// (strength, direction): a shake at the caller's position and on its layer, knocking the camera
// up to strength pixels within 30 degrees of direction, dying away step by step.
GAME_SCRIPT_DECL(camera_set_shake)

}  // namespace game
