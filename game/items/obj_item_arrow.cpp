// obj_item_arrow: a lying item that, once its activate is true (as a throw sets it), flies off as
// an arrow (obj_arrow) at 42 pixels a step with a friction of 0.5 along its move_angle, and is gone
// from the inventory.
#include "game/core/Game.h"
#include "game/items/ItemCommon.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_item_arrow)

GAME_EVENT(obj_item_arrow, Create, 0)
{
    event_inherited();
    self["activate"_v] = false;
}

GAME_EVENT(obj_item_arrow, Step, 0)
{
    ItemLaunchStep(self, obj_arrow, 42, 0.5);
}

}  // namespace game
