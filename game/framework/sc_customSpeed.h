// sc_customSpeed: momentum movement. An instance that slides, is thrown or is knocked back keeps
// a speed and a heading of its own (move_speed, move_friction, move_angle) instead of the
// runner's motion; each update takes the friction off the speed and moves one axis at a time,
// refusing an axis that would overlap a wall. The split of the last step is kept in move_x_speed
// and move_y_speed (0 on a blocked axis).
//
// All four run with the moving instance as self.
#pragma once

#include "game/core/Game.h"

namespace game
{

// Sets the five momentum fields to 0.
GAME_SCRIPT_DECL(customSpeed_create)
// (speed, friction, angle): sets move_speed, move_friction and move_angle.
GAME_SCRIPT_DECL(customSpeed_set)
// (bounce): one step against obj_wall and its children; a bounce equal to true reverses the
// heading of a blocked step and divides its speed by 1.5.
GAME_SCRIPT_DECL(customSpeed_update)
// (bounce): as customSpeed_update, against obj_wall_unbreakable and its children only.
GAME_SCRIPT_DECL(customSpeed_update_fly)

}  // namespace game
