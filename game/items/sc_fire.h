// sc_fire: fire carried by fire volumes (obj_fireCollition). An owner (a torch, a stove) attaches
// a volume and its torch light with fire_create; the volume follows the owner and writes into
// the owner's fire whether it burns. fire_collision_rectangle tells the caller whether a burning
// volume touches it. Both run with the owner or the tested instance as self.
#pragma once

#include "game/core/Game.h"

namespace game
{

// (fire, anchor_x, anchor_y, xscale, yscale): a fire volume on the caller's layer at its
// position plus the anchor, burning as fire says, of that scale, and a torch light there three
// times as large, both following the caller at the anchor. Returns the volume.
GAME_SCRIPT_DECL(fire_create)
// (x1, y1, x2, y2): whether the fire volume found over the rectangle burns; each corner left
// undefined lies a sprite size divided by 1.5 from the caller's position.
GAME_SCRIPT_DECL(fire_collision_rectangle)

}  // namespace game
