// sc_animcurve: playing a channel of an animation curve, at a given position or in a loop that
// two variables of the caller drive: cur_pos (the position on the curve, normally 0..1) and
// cur_speed (added to cur_pos at each update). Object types use it for squash and stretch,
// reading channels such as "cur_x_scale" and "cur_y_scale" into their image scales.
//
// A curve is a curve asset index (or a curve object), a channel its name or its index in the
// curve; a position is clamped to 0..1 when the channel is evaluated. A curve, channel index or
// channel name that does not exist ends in the curve built-ins' script error. All run with the
// caller as self.
#pragma once

#include "game/core/Game.h"

namespace game
{

// (position, speed): sets cur_pos, then cur_speed.
GAME_SCRIPT_DECL(animcurve_set_variable)
// (): advances cur_pos by cur_speed, wrapped by the remainder of 1 (which keeps the sign of the
// sum, so a negative speed runs through -1..0).
GAME_SCRIPT_DECL(animcurve_variable_update)
// (curve, channel, position): the channel's value at position.
GAME_SCRIPT_DECL(animcurve_get_value)
// (curve, channel, speed): the channel's value at cur_pos. A caller without both cur_pos and
// cur_speed gets cur_pos 0 and cur_speed speed first; the loop is not advanced here.
GAME_SCRIPT_DECL(animcurve_loop)

}  // namespace game
