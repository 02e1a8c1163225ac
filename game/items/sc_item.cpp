// sc_item: the inventory scripts, the item glow and the damage flash (see sc_item.h).
#include "game/items/sc_item.h"

#include "game/framework/sc_search.h"

namespace game
{

namespace sc_item_detail
{

constexpr double kDefaultFlashScale = 3;
constexpr double kDefaultGlowDistance = 500;
constexpr double kMaxCount = 999;
constexpr double kPickupSound = 65;
constexpr double kPickupEffectLift = 100;

// The items that land in the first slot when they enter the row.
constexpr const char* kWeapons[] = {"obj_item_hammer", "obj_item_arrow", "obj_item_knife",
                                    "obj_item_syringe_green", "obj_item_boomerang"};

bool IsWeapon(const Value& name)
{
    for (const char* weapon : kWeapons)
    {
        if (name == Value(weapon))
        {
            return true;
        }
    }
    return false;
}

// A new slot map {"name", "numb"}.
Value NewSlot(const Value& name, const Value& count)
{
    const Value map = ds_map_create();
    ds_map_set(map, "name", name);
    ds_map_set(map, "numb", clamp(count, 0, kMaxCount));
    return map;
}

// Puts a weapon's map at slot 0 in place of the entry at position at: the entries before it move
// one back, and so does the selection while it is not the last slot.
void InsertWeapon(const Value& list, const Value& at, const Value& map, const Value& size)
{
    ds_list_delete(list, at);
    ds_list_insert(list, 0, map);
    if (global["inven_index"_v] < size - Value(1))
    {
        global["inven_index"_v] += 1;
    }
}

// The selected slot's item leaves the row: it flies off from the player in a sack along the
// hand's aim, and its map (a copy of which the sack holds) is freed.
void ThrowSelectedInSack(const Value& selected)
{
    const Value player = of(obj_player)["id"_v];
    const Value sack = instance_create_layer(of(player)["x"_v], of(player)["y"_v],
                                             of(player)["layer"_v], obj_item_sack);
    of(sack)["item_name"_v] = ds_map_find_value(selected, "name");
    of(sack)["item_numb"_v] = ds_map_find_value(selected, "numb");
    of(sack)["activate"_v] = false;
    of(sack)["move_speed"_v] = of(player)["hand_throw_speed"_v];
    of(sack)["move_angle"_v] = of(player)["hand_direction"_v];
    ds_map_destroy(selected);
}

// The pickup burst above the player, its sound and a noise trace where the caller stands.
void PickupFeedback(Inst self)
{
    instance_create_layer(of(obj_player)["x"_v], of(obj_player)["y"_v] - Value(kPickupEffectLift),
                          "Instances_effect", obj_effect_itemGet);
    audio_play_sound(kPickupSound, 0, false);
    audio_sound_gain(kPickupSound, global["sfx_vol"_v], 0);
    audio_trace_create(self["x"_v], self["y"_v], 1);
}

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

bool IsItemName(const Value& name)
{
    return NamesAsset(name, AssetType::object) &&
           object_is_ancestor(asset_get_index(name), obj_item_parent).truthy();
}

GAME_SCRIPT(inven_item_add)
{
    using namespace sc_item_detail;
    const Value name = args[0];
    const Value count = args[1];
    if (!IsItemName(name))
    {
        show_debug_message("inven_item_add: \"" + name.text() + "\" names no item");
        return undefined;
    }
    const Value list = global["item_list"_v];
    const Value size = ds_list_size(list);
    const int n = size.toInt();
    const Value index = global["inven_index"_v];
    const bool selectedHeld = index >= Value(0) && index < size;
    const Value selected = selectedHeld ? ds_list_find_value(list, index) : Value(-1);

    bool found = false;
    for (int i = 0; i < n; ++i)
    {
        const Value slot = ds_list_find_value(list, i);
        if (ds_map_find_value(slot, "name") == name)
        {
            ds_map_set(slot, "numb", clamp(ds_map_find_value(slot, "numb") + count, 0, kMaxCount));
            found = true;
        }
    }
    if (!found)
    {
        int free = -1;
        for (int i = 0; i < n && free < 0; ++i)
        {
            if (ds_map_find_value(ds_list_find_value(list, i), "name") == Value("noone"))
            {
                free = i;
            }
        }
        const bool player = instance_exists(obj_player).truthy();
        if (free >= 0)
        {
            const Value map = NewSlot(name, count);
            if (IsWeapon(name))
            {
                InsertWeapon(list, free, map, size);
            }
            else
            {
                ds_list_replace(list, free, map);
            }
        }
        // A full row: the selected item makes room by leaving in a sack, which needs a player to
        // throw it; without one (or without a selected slot) the row keeps what it holds.
        else if (selectedHeld && player)
        {
            const Value map = NewSlot(name, count);
            ThrowSelectedInSack(selected);
            if (IsWeapon(name))
            {
                InsertWeapon(list, index, map, size);
            }
            else
            {
                ds_list_replace(list, index, map);
            }
        }
        else
        {
            return undefined;
        }
    }
    if (instance_exists(obj_player).truthy() && count > Value(0))
    {
        PickupFeedback(self);
    }
    return undefined;
}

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

GAME_SCRIPT(item_glow)
{
    const Value distance =
        args[0].isUndefined() ? Value(sc_item_detail::kDefaultGlowDistance) : args[0];
    const Value glow =
        instance_create_layer(self["x"_v], self["y"_v], "Instances_light", obj_light_projectile);
    of(glow)["target_id"_v] = self["id"_v];
    of(glow)["glow_dist"_v] = distance;
    return undefined;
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
    GAME_BIND(inven_item_add);
    GAME_BIND(inven_item_get_map);
    GAME_BIND(inven_item_get_numb);
    GAME_BIND(inven_item_get_name);
    GAME_BIND(item_glow);
    GAME_BIND(damage_flash);
}

}  // namespace game
