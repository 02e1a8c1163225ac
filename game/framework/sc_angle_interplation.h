// sc_angle_interplation: easing an angle along the shorter arc. The caller moves its angle part
// of the way towards the value returned, at its own rate.
#pragma once

#include "game/core/Game.h"

namespace game
{

// (current, target): the angle congruent to target (modulo 360) that lies in
// (current - 180, current + 180]; neither angle needs to be within 0..360.
GAME_SCRIPT_DECL(angle_interplation)

}  // namespace game
