// obj_item_syringe_green: a lying item that, once its activate is true (as a throw sets it), flies
// off as a green syringe (obj_syringe_green) at 22 pixels a step with a friction of 0.2 along its
// move_angle, and is gone from the inventory.
#include "game/core/Game.h"
#include "game/items/ItemCommon.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_item_syringe_green)

GAME_EVENT(obj_item_syringe_green, Create, 0)
{
    event_inherited();
    self["activate"_v] = false;
}

GAME_EVENT(obj_item_syringe_green, Step, 0)
{
    ItemLaunchStep(self, obj_syringe_green, 22, 0.2);
}

}  // namespace game
