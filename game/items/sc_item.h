// sc_item: the inventory scripts, the item glow and the damage flash. The inventory is the global
// list item_list, one map {"name", "numb"} per slot from slot 0; a free slot is named "noone" and
// holds the shared map item_noone, which no code writes or frees. Items are named by their object
// type's name, compared as exact texts; a count is held within 0..999.
//
// inven_item_add is the one way items enter or leave the row; the lookups run with any caller as
// self and change nothing.
#pragma once

#include "game/core/Game.h"

namespace game
{

// (item name, count): adds count (a negative count removes) to every slot that holds the name;
// else a new slot takes the first free one (a weapon goes to slot 0 instead, moving the slots
// before the free one back, and the selection inven_index moves one on); else, with a player,
// the selected slot's item flies off in an obj_item_sack along the hand's aim and the new slot
// takes its place (a weapon again at slot 0). With no player a full row keeps what it holds and
// the item is not added. A name that is no item's (IsItemName) is not added (a line on the
// console). A count above 0 that a player sees gives the pickup burst, sound 65 and a noise trace.
GAME_SCRIPT_DECL(inven_item_add)
// True when name names an item kind: an object type of the obj_item_parent family. Every name
// that comes from outside the code (a save slot, a sack's or a lying item's data) is held to it
// before it is kept, shown or thrown; "noone" is none.
bool IsItemName(const Value& name);
// (item name): the map of the last slot holding that name, or -1 when none does.
GAME_SCRIPT_DECL(inven_item_get_map)
// (item name): the count of the last slot holding that name, or 0 when none does.
GAME_SCRIPT_DECL(inven_item_get_numb)
// (slot number): the name held in that slot, or "noone" for a number past the last slot.
GAME_SCRIPT_DECL(inven_item_get_name)
// (glow distance): a glow (obj_light_projectile) on "Instances_light" at the caller that follows
// it and shows while the player is within the distance (500 when undefined or not given).
GAME_SCRIPT_DECL(item_glow)
// (scale): a damage flash light (obj_light_damageFlash) at the caller's x and y on the layer
// "Instances_light", both image scales set to scale; a scale that is undefined or not given is
// 3. Returns undefined.
GAME_SCRIPT_DECL(damage_flash)

}  // namespace game
