// obj_item_torch_off: the unlit torch. It carries a fire volume (2 by 2, not burning) with a dark
// torch light; once a burning volume sets that volume alight, the torch becomes a lit torch (sound
// 81) that keeps its slide.
#include "game/core/Game.h"
#include "game/items/ItemCommon.h"
#include "game/items/sc_fire.h"

namespace game
{

namespace obj_item_torch_off_detail
{

constexpr double kLightSound = 81;

}  // namespace obj_item_torch_off_detail

GAME_INHERITED_PRECREATE(obj_item_torch_off)

GAME_EVENT(obj_item_torch_off, Create, 0)
{
    event_inherited();
    self["fire"_v] = false;
    self["fireCollision"_v] = fire_create(false, 0, 0, 2, 2);
}

GAME_EVENT(obj_item_torch_off, Step, 0)
{
    event_inherited();
    if (!ItemGone(self) && self["fire"_v] == Value(true))
    {
        self["hp"_v] = 0;
        ItemPlaySound(obj_item_torch_off_detail::kLightSound);
        ItemBecome(self, obj_item_torch_on);
    }
}

}  // namespace game
