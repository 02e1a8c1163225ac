// obj_item_meat: a food item with 3 hit points that every hit box hurts, whatever its target; a
// meat broken to 0 is lost, not put into the inventory.
#include "game/core/Game.h"
#include "game/framework/sc_hp_system.h"
#include "game/items/ItemCommon.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_item_meat)

GAME_EVENT(obj_item_meat, Create, 0)
{
    event_inherited();
    hp_set(3, 3);
}

GAME_EVENT(obj_item_meat, Step, 0)
{
    event_inherited();
    if (ItemGone(self))
    {
        return;
    }
    ItemTakeAnyHit(self, 1.5);
}

}  // namespace game
