// sc_npc_change_item: what villagers and wanting objects do with items the player brings. A
// trader takes one lying (or flying) item of the type it wants from a take zone around it and
// leaves an item of another type in its place; above a wanting instance a speech bubble shows
// the wanted item and how many are still missing, unfolding as the player comes near. All run
// with the trader or wanting instance as self; the bubble keeps bubble_draw_y_add and
// bubble_draw_scale_add on it.
#pragma once

#include "game/core/Game.h"

namespace game
{

// (cx, cy, w, h, wanted type, type given back): takes one wanted item from the zone centred on
// (cx, cy) and gives the other type back where it was, with the exchange and pickup bursts; true
// when it did. False at once when either type is noone.
GAME_SCRIPT_DECL(npc_change_item)
// (cx, cy, w, h, wanted type): one instance of the type (or a child type) in the zone, never the
// caller, marked taken (hp 0); noone when there is none.
GAME_SCRIPT_DECL(npc_get_item)
// (x, y, type): an instance of the type there on the caller's layer. Returns undefined.
GAME_SCRIPT_DECL(npc_return_item)
// (watch x, watch y, anchor x, anchor y, wanted type, number wanted, number received): draws the
// request bubble at the anchor while the player is within 700 pixels of the watch point, eased a
// quarter of the way each call towards unfolded within 600 pixels and folded (sunk 50 pixels)
// beyond, while the player is within 900. Nothing without a player or a wanted type.
GAME_SCRIPT_DECL(npc_item_draw)

}  // namespace game
