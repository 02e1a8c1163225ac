// sc_search: what creatures notice. Sight and distance searches over a list (a ds_list of
// object types, searched from index 0 up; a later entry's result wins over an earlier one's),
// and noise traces: short-lived obj_audio_trace instances that loud actions leave and listeners
// find within their hearing circle.
//
// All run with the looking, noisy or listening instance as self.
#pragma once

#include "game/core/Game.h"

namespace game
{

// (list, x, y, length, direction): an instance of a listed type touching the sight ray from
// (x, y) up to length pixels or the first obj_wall_unbreakable met by the probes (every 32
// pixels from the start), the looker excluded; noone when none.
GAME_SCRIPT_DECL(search_raycast)
// (list, x, y, range): the nearest instance of a listed type whose position lies within range
// pixels of (x, y); noone when none.
GAME_SCRIPT_DECL(search_distance)
// (x, y, scale): leaves a noise trace at (x, y) on the caller's layer, scaled by scale / 2 on
// both axes.
GAME_SCRIPT_DECL(audio_trace_create)
// (x, y, diameter): a noise trace whose mask meets the circle of that diameter around (x, y),
// the caller excluded; noone when none.
GAME_SCRIPT_DECL(audio_trace_detect)

}  // namespace game
