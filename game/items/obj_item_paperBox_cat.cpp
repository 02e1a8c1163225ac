// obj_item_paperBox_cat: a paper box with a cat in it. It mews (one of sounds 79, 80 and 149)
// when it is made, every hit box hurts its one hit point, and a box broken counts a killed cat in
// the global catKillCount; picked up, it enters the inventory like any item.
#include "game/core/Game.h"
#include "game/framework/sc_hp_system.h"
#include "game/items/ItemCommon.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_item_paperBox_cat)

GAME_EVENT(obj_item_paperBox_cat, Create, 0)
{
    event_inherited();
    hp_set(1, 1);
    ItemPlaySound(choose(79, 80, 149));
}

GAME_EVENT(obj_item_paperBox_cat, Step, 0)
{
    event_inherited();
    if (ItemGone(self))
    {
        return;
    }
    ItemTakeAnyHit(self, 2);
}

GAME_EVENT(obj_item_paperBox_cat, Destroy, 0)
{
    event_inherited();
    if (self["hp"_v] <= Value(0))
    {
        global["catKillCount"_v] += 1;
    }
}

}  // namespace game
