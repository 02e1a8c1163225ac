// obj_item_rabbitFoot: the rabbit foot: taken through its handle, it raises the global jump_level
// (the dash) by 1 (the upgrade pickups' shared behaviour: UpgradePickup.h).
#include "game/core/Game.h"
#include "game/items/UpgradePickup.h"

namespace game
{

namespace obj_item_rabbitFoot_detail
{

const UpgradePickup kPickup{"jump_level"_v, "jump", "jump"};

}  // namespace obj_item_rabbitFoot_detail

GAME_INHERITED_PRECREATE(obj_item_rabbitFoot)

GAME_EVENT(obj_item_rabbitFoot, Create, 0)
{
    UpgradeCreate(self, obj_item_rabbitFoot_detail::kPickup);
}

GAME_EVENT(obj_item_rabbitFoot, Step, 0)
{
    UpgradeStep(self, obj_item_rabbitFoot_detail::kPickup);
}

GAME_EVENT(obj_item_rabbitFoot, Draw, 0)
{
    UpgradeDraw(self);
}

GAME_EVENT(obj_item_rabbitFoot, Destroy, 0)
{
    UpgradeDestroy(self);
}

}  // namespace game
