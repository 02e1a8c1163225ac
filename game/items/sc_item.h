// sc_item: the inventory scripts and the damage flash. The inventory is the global list
// item_list, one map {"name", "numb"} per slot from slot 0; a free slot is named "noone". Items
// are named by their object type's name, compared as exact texts.
//
// The lookups run with any caller as self and change nothing.
#pragma once

#include "game/core/Game.h"

namespace game
{

// (item name): the map of the last slot holding that name, or -1 when none does.
GAME_SCRIPT_DECL(inven_item_get_map)
// (item name): the count of the last slot holding that name, or 0 when none does.
GAME_SCRIPT_DECL(inven_item_get_numb)
// (slot number): the name held in that slot, or "noone" for a number past the last slot.
GAME_SCRIPT_DECL(inven_item_get_name)
// (scale): a damage flash light (obj_light_damageFlash) at the caller's x and y on the layer
// "Instances_light", both image scales set to scale; a scale that is undefined or not given is
// 3. Returns undefined.
GAME_SCRIPT_DECL(damage_flash)

}  // namespace game
