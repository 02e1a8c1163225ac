// obj_item_carrot: a food item with 3 hit points that every hit box near its middle (a third of
// its sprite's size on each side) hurts; a carrot broken to 0 is lost.
#include "game/core/Game.h"
#include "game/framework/sc_hp_system.h"
#include "game/items/ItemCommon.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_item_carrot)

GAME_EVENT(obj_item_carrot, Create, 0)
{
    event_inherited();
    hp_set(3, 3);
}

GAME_EVENT(obj_item_carrot, Step, 0)
{
    event_inherited();
    if (ItemGone(self))
    {
        return;
    }
    ItemTakeAnyHit(self, 3);
}

}  // namespace game
