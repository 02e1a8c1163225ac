// sc_option: the options file, the save slots and the key-label table (see sc_option.h).
#include "game/menus/sc_option.h"

#include <iterator>
#include <string>

namespace game
{

namespace sc_option_detail
{

struct KeyLabel
{
    const char* label;
    int code;
};

// The keys the binding screens can show, in the table's row order.
constexpr KeyLabel kKeyLabels[] = {
    {"[Left]", 37},  {"[Right]", 39}, {"[Up]", 38},       {"[Down]", 40}, {"[Enter]", 13},
    {"[Space]", 32}, {"[Shift]", 16}, {"[Control]", 162}, {"[Alt]", 18},  {"[Backspace]", 8},
    {"[tab]", 9},    {"[Q]", 81},     {"[W]", 87},        {"[E]", 69},    {"[R]", 82},
    {"[T]", 84},     {"[Y]", 89},     {"[U]", 85},        {"[I]", 73},    {"[O]", 79},
    {"[P]", 80},     {"[A]", 65},     {"[S]", 83},        {"[D]", 68},    {"[F]", 70},
    {"[G]", 71},     {"[H]", 72},     {"[J]", 74},        {"[K]", 75},    {"[L]", 76},
    {"[Z]", 90},     {"[X]", 88},     {"[C]", 67},        {"[V]", 86},    {"[B]", 66},
    {"[N]", 78},     {"[M]", 77},     {"[[]", 219},       {"[]]", 221},   {"[;]", 186},
    {"[']", 222},    {"[,]", 188},    {"[.]", 190},       {"[/]", 191},
};
static_assert(std::size(kKeyLabels) == 44);

// A rebindable key: its global and its key in the options file, with the default binding.
struct Binding
{
    Var global;
    const char* key;
    int code;
};

// The section "inven" of the open save file: "inven_size" and each of the first inven_max slots'
// "index_name_<i>" and "index_numb_<i>".
void WriteInven()
{
    const Value slots = global["inven_max"_v];
    ini_write_real("inven", "inven_size", slots);
    const Value list = global["item_list"_v];
    for (int i = 0; Value(i) < slots; ++i)
    {
        const Value slot = ds_list_find_value(list, i);
        const std::string n = std::to_string(i);
        ini_write_string("inven", "index_name_" + n, ds_map_find_value(slot, "name"));
        ini_write_real("inven", "index_numb_" + n, ds_map_find_value(slot, "numb"));
    }
}

// A slot name read from a save file: an object type's name or "noone". A name that names no
// object type (an edited or damaged file) would end the game where the slot's icon or throw
// looks the type up, so it becomes a free slot.
Value SavedSlotName(const Value& name, int slot)
{
    if (name == Value("noone"))
    {
        return name;
    }
    const Value type = asset_get_index(name);
    if (type < Value(0) || !object_exists(type).truthy())
    {
        show_debug_message("ini_save_load: slot " + std::to_string(slot) +
                           " names no object type (\"" + name.text() + "\"); it is left free");
        return "noone";
    }
    return name;
}

}  // namespace sc_option_detail

GAME_SCRIPT(create_keyBoard_grid)
{
    using sc_option_detail::kKeyLabels;
    constexpr int kRows = static_cast<int>(std::size(kKeyLabels));
    const Value grid = ds_grid_create(2, kRows);
    for (int row = 0; row < kRows; ++row)
    {
        ds_grid_set(grid, 0, row, kKeyLabels[row].label);
        ds_grid_set(grid, 1, row, kKeyLabels[row].code);
    }
    global["vk_key_name_grid"_v] = grid;
    return undefined;
}

GAME_SCRIPT(ini_option_load)
{
    const sc_option_detail::Binding bindings[] = {
        {"input_up"_v, "keySetting_input_up", 87},
        {"input_left"_v, "keySetting_input_left", 65},
        {"input_right"_v, "keySetting_input_right", 68},
        {"input_down"_v, "keySetting_input_down", 83},
        {"input_crouch"_v, "keySetting_input_crouch", 162},
        {"input_run"_v, "keySetting_input_run", 32},
        {"input_jump"_v, "keySetting_input_jump", 16},
        {"input_getItem"_v, "keySetting_input_getItem", 69},
    };
    ini_open("option");
    global["bgm_vol"_v] = ini_read_real("option", "bgmVol", 1);
    global["sfx_vol"_v] = ini_read_real("option", "sfxVol", 1);
    global["language"_v] = ini_read_string("option", "language", global["language"_v]);
    window_set_fullscreen(ini_read_real("option", "fullscreen", 1));
    for (const sc_option_detail::Binding& b : bindings)
    {
        global[b.global] = ini_read_real("option", b.key, b.code);
    }
    ini_close();
    return undefined;
}

GAME_SCRIPT(ini_save_write)
{
    ini_open(args[0]);
    sc_option_detail::WriteInven();
    ini_write_string("state", "saved_room", room_get_name(global["saved_room"_v]));
    ini_write_real("state", "jump_level", global["jump_level"_v]);
    ini_write_real("state", "playTime", global["playTime"_v]);
    ini_write_string("state", "difficulty", global["difficulty"_v]);
    ini_close();
    return undefined;
}

GAME_SCRIPT(keyBoard_grid_get_name)
{
    const Value code = args[0];
    const Value grid = global["vk_key_name_grid"_v];
    const Value rows = ds_grid_height(grid);
    for (int row = 0; Value(row) < rows; ++row)
    {
        if (ds_grid_get(grid, 1, row) == code)
        {
            return ds_grid_get(grid, 0, row);
        }
    }
    return "noone";
}

GAME_SCRIPT(ini_save_write_invenOnly)
{
    ini_open(args[0]);
    sc_option_detail::WriteInven();
    ini_close();
    return undefined;
}

GAME_SCRIPT(ini_save_load)
{
    ini_open(args[0]);
    const Value room =
        asset_get_index(ini_read_string("state", "saved_room", "map_humanHouse_myRoom_1"));
    global["saved_room"_v] = room_exists(room).truthy() ? room : Value(map_humanHouse_myRoom_1);
    global["jump_level"_v] = ini_read_real("state", "jump_level", 0);
    global["playTime"_v] = ini_read_real("state", "playTime", 0);
    global["inven_max"_v] = ini_read_real("inven", "inven_size", 4);
    const Value slots = global["inven_max"_v];
    const Value list = global["item_list"_v];
    const Value empty = global["item_noone"_v];
    for (int i = 0; Value(i) < slots; ++i)
    {
        const std::string n = std::to_string(i);
        const Value map = ds_map_create();
        ds_map_set(map, "name",
                   sc_option_detail::SavedSlotName(
                       ini_read_string("inven", "index_name_" + n, "noone"), i));
        ds_map_set(map, "numb", ini_read_real("inven", "index_numb_" + n, 0));
        // A row shorter than the saved one (a backpack taken since the game started) grows, so
        // that no saved slot is dropped; a held map that a loaded one replaces is freed.
        if (Value(i) < ds_list_size(list))
        {
            const Value old = ds_list_find_value(list, i);
            ds_list_replace(list, i, map);
            if (old != empty && ds_exists(old, 1).truthy())
            {
                ds_map_destroy(old);
            }
        }
        else
        {
            ds_list_add(list, map);
        }
    }
    ini_close();
    return undefined;
}

// The file binds its scripts in the order of the table of the game.
GAME_SCRIPT_FILE(sc_option)
{
    GAME_BIND(create_keyBoard_grid);
    GAME_BIND(ini_option_load);
    GAME_BIND(ini_save_write);
    GAME_BIND(keyBoard_grid_get_name);
    GAME_BIND(ini_save_write_invenOnly);
    GAME_BIND(ini_save_load);
}

}  // namespace game
