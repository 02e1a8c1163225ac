// sc_item: the item scripts (see sc_item.h).
#include "game/items/sc_item.h"

namespace game
{

namespace sc_item_detail
{

constexpr double kDefaultFlashScale = 3;

}  // namespace sc_item_detail

GAME_SCRIPT(damage_flash)
{
    const Value scale = args[0].isUndefined() ? Value(sc_item_detail::kDefaultFlashScale) : args[0];
    const Value flash =
        instance_create_layer(self["x"_v], self["y"_v], "Instances_light", obj_light_damageFlash);
    of(flash)["image_xscale"_v] = scale;
    of(flash)["image_yscale"_v] = scale;
    return undefined;
}

GAME_SCRIPT_FILE(sc_item)
{
    GAME_BIND(damage_flash);
}

}  // namespace game
