// sc_item: the inventory scripts and the damage flash (see sc_item.h).
#include "game/items/sc_item.h"

namespace game
{

namespace sc_item_detail
{

constexpr double kDefaultFlashScale = 3;

// The slot map at position i of the inventory.
Value SlotMap(const Value& list, int i)
{
    return ds_list_find_value(list, i);
}

// The value under key of the last slot whose name is name, or fallback when no slot holds it.
// Every slot is visited: the last match wins.
Value LastSlotValue(const Value& name, const char* key, const Value& fallback)
{
    const Value list = global["item_list"_v];
    const int size = ds_list_size(list).toInt();
    Value result = fallback;
    for (int i = 0; i < size; ++i)
    {
        const Value map = SlotMap(list, i);
        if (ds_map_find_value(map, "name") == name)
        {
            result = key != nullptr ? ds_map_find_value(map, key) : map;
        }
    }
    return result;
}

}  // namespace sc_item_detail

GAME_SCRIPT(inven_item_get_map)
{
    return sc_item_detail::LastSlotValue(args[0], nullptr, -1);
}

GAME_SCRIPT(inven_item_get_numb)
{
    return sc_item_detail::LastSlotValue(args[0], "numb", 0);
}

GAME_SCRIPT(inven_item_get_name)
{
    const Value list = global["item_list"_v];
    const Value slot = args[0];
    if (slot < ds_list_size(list))
    {
        return ds_map_find_value(sc_item_detail::SlotMap(list, slot.toInt()), "name");
    }
    return "noone";
}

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
    GAME_BIND(inven_item_get_map);
    GAME_BIND(inven_item_get_numb);
    GAME_BIND(inven_item_get_name);
    GAME_BIND(damage_flash);
}

}  // namespace game
