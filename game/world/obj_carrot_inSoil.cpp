// obj_carrot_inSoil: a carrot standing in the soil that the player pulls through its handle,
// 100 pixels above it, into the inventory (or, with the row full, out as a thrown sack).
#include "game/items/sc_hand.h"
#include "game/items/sc_item.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_carrot_inSoil)

GAME_EVENT(obj_carrot_inSoil, Create, 0)
{
    event_inherited();
    self["handle_id"_v] = handle_create(self["id"_v], 0, -100);
}

GAME_EVENT(obj_carrot_inSoil, Step, 0)
{}

GAME_EVENT(obj_carrot_inSoil, Draw, 0)
{
    event_inherited();
    if (handle_get(self["handle_id"_v]) == Value(true))
    {
        instance_destroy();
    }
}

GAME_EVENT(obj_carrot_inSoil, Destroy, 0)
{
    inven_item_add("obj_item_carrot", 1);
}

}  // namespace game
