// obj_item_backpack: the backpack: taken through its handle, it raises the global inven_max (the
// inventory slots) by 1 (the upgrade pickups' shared behaviour: UpgradePickup.h).
#include "game/core/Game.h"
#include "game/items/UpgradePickup.h"

namespace game
{

namespace obj_item_backpack_detail
{

const UpgradePickup kPickup{"inven_max"_v, "backpack", nullptr};

}  // namespace obj_item_backpack_detail

GAME_INHERITED_PRECREATE(obj_item_backpack)

GAME_EVENT(obj_item_backpack, Create, 0)
{
    UpgradeCreate(self, obj_item_backpack_detail::kPickup);
}

GAME_EVENT(obj_item_backpack, Step, 0)
{
    UpgradeStep(self, obj_item_backpack_detail::kPickup);
}

GAME_EVENT(obj_item_backpack, Draw, 0)
{
    UpgradeDraw(self);
}

GAME_EVENT(obj_item_backpack, Destroy, 0)
{
    UpgradeDestroy(self);
}

}  // namespace game
