// sc_option: the options file, the save slots and the key-label table (see sc_option.h).
#include "game/menus/sc_option.h"

#include "game/items/sc_item.h"

#include <cmath>
#include <cstdlib>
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

// A rebindable key: its global and its key in the options file, with the default binding, and
// the global of its label.
struct Binding
{
    Var global;
    const char* key;
    int code;
    Var label;
};

// The eight keys the player can bind, in the order of the options file.
const Binding* Bindings()
{
    static const Binding bindings[] = {
        {"input_up"_v, "keySetting_input_up", 87, "input_up_name"_v},
        {"input_left"_v, "keySetting_input_left", 65, "input_left_name"_v},
        {"input_right"_v, "keySetting_input_right", 68, "input_right_name"_v},
        {"input_down"_v, "keySetting_input_down", 83, "input_down_name"_v},
        {"input_crouch"_v, "keySetting_input_crouch", 162, "input_crouch_name"_v},
        {"input_run"_v, "keySetting_input_run", 32, "input_run_name"_v},
        {"input_jump"_v, "keySetting_input_jump", 16, "input_jump_name"_v},
        {"input_getItem"_v, "keySetting_input_getItem", 69, "input_getItem_name"_v},
    };
    return bindings;
}
constexpr int kBindingCount = 8;

constexpr const char* kLanguages[] = {"en", "kr", "ja", "zh", "es", "de", "pt"};
constexpr const char* kDifficulties[] = {"veryVery_easy", "very_easy", "easy", "normal", "hard"};

// A key code: a whole number of a virtual key, 1 to 255.
bool IsKeyCode(double code)
{
    return code >= 1 && code <= 255 && code == static_cast<double>(static_cast<int>(code));
}

template <size_t N>
bool IsOneOf(const Value& text, const char* const (&choices)[N])
{
    for (const char* c : choices)
    {
        if (text == Value(c))
        {
            return true;
        }
    }
    return false;
}

// A number of the open INI file, read as text so that a value that is no number (an edited
// file) is told from a written 0: the fallback then, and also when it lies outside [low, high]
// or, for a count (whole), has a fraction.
Value ReadNumber(const char* section, const std::string& key, double fallback, double low,
                 double high, bool whole = false)
{
    const std::string text = ini_read_string(section, key, "").text();
    const char* begin = text.c_str();
    char* end = nullptr;
    const double n = std::strtod(begin, &end);
    if (text.empty() || end == begin || *end != '\0' || !(n >= low && n <= high) ||
        (whole && n != std::floor(n)))
    {
        return fallback;
    }
    return n;
}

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

// A slot name read from a save file: an item's name or "noone". Any other name (an edited or
// damaged file) would be kept, shown and thrown as the asset it names, so it becomes a free slot.
Value SavedSlotName(const Value& name, int slot)
{
    if (name == Value("noone") || IsItemName(name))
    {
        return name;
    }
    show_debug_message("ini_save_load: slot " + std::to_string(slot) + " names no item (\"" +
                       name.text() + "\"); it is left free");
    return "noone";
}

}  // namespace sc_option_detail

void SetDefaultKeys()
{
    using namespace sc_option_detail;
    for (int i = 0; i < kBindingCount; ++i)
    {
        global[Bindings()[i].global] = Bindings()[i].code;
    }
    global["input_fireItem"_v] = 1;
    global["input_activateItem"_v] = 2;
}

void SetKeyLabels()
{
    using namespace sc_option_detail;
    for (int i = 0; i < kBindingCount; ++i)
    {
        global[Bindings()[i].label] = keyBoard_grid_get_name(global[Bindings()[i].global]);
    }
}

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
    using namespace sc_option_detail;
    // A value that an edited file holds out of range or of the wrong kind gives its default.
    ini_open("option");
    global["bgm_vol"_v] = ReadNumber("option", "bgmVol", 1, 0, 1);
    global["sfx_vol"_v] = ReadNumber("option", "sfxVol", 1, 0, 1);
    const Value language = ini_read_string("option", "language", global["language"_v]);
    if (IsOneOf(language, kLanguages))
    {
        global["language"_v] = language;
    }
    window_set_fullscreen(ReadNumber("option", "fullscreen", 1, 0, 1).real() >= 0.5);
    for (int i = 0; i < kBindingCount; ++i)
    {
        const Binding& b = Bindings()[i];
        const Value code = ReadNumber("option", b.key, b.code, 1, 255);
        global[b.global] = IsKeyCode(code.real()) ? code : Value(b.code);
    }
    ini_close();
    return undefined;
}

GAME_SCRIPT(ini_option_write)
{
    using namespace sc_option_detail;
    ini_open("option");
    ini_write_real("option", "bgmVol", global["bgm_vol"_v]);
    ini_write_real("option", "sfxVol", global["sfx_vol"_v]);
    ini_write_string("option", "language", global["language"_v]);
    ini_write_real("option", "fullscreen", window_get_fullscreen().truthy() ? 1 : 0);
    for (int i = 0; i < kBindingCount; ++i)
    {
        ini_write_real("option", Bindings()[i].key, global[Bindings()[i].global]);
    }
    ini_close();
    return undefined;
}

GAME_SCRIPT(ini_save_reset)
{
    ini_open(args[0]);
    for (const char* section : {"inven", "state"})
    {
        if (ini_section_exists(section).truthy())
        {
            ini_section_delete(section);
        }
    }
    ini_close();
    return undefined;
}

GAME_SCRIPT(check_keyBoard_grid)
{
    const Value codeGlobal = args[0];
    const Value labelGlobal = args[1];
    if (!keyboard_check_pressed(1).truthy())
    {
        return "noone";
    }
    const Value key = global["keyboard_lastkey"_v];
    const Value grid = global["vk_key_name_grid"_v];
    const Value rows = ds_grid_height(grid);
    for (int row = 0; Value(row) < rows; ++row)
    {
        if (ds_grid_get(grid, 1, row) == key)
        {
            const Value label = ds_grid_get(grid, 0, row);
            variable_global_set(codeGlobal, ds_grid_get(grid, 1, row));
            variable_global_set(labelGlobal, label);
            return label;
        }
    }
    return "noone";
}

GAME_SCRIPT(keyBoard_reset_key)
{
    SetDefaultKeys();
    SetKeyLabels();
    return undefined;
}

bool SlotHoldsGame(const Value& slot)
{
    if (slot == Value(kNoSlot) || !file_exists(slot).truthy())
    {
        return false;
    }
    ini_open(slot);
    const bool held = ini_key_exists("state", "saved_room").truthy();
    ini_close();
    return held;
}

GAME_SCRIPT(ini_save_write)
{
    if (args[0] == Value(kNoSlot))
    {
        return undefined;
    }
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
    if (args[0] == Value(kNoSlot))
    {
        return undefined;
    }
    ini_open(args[0]);
    sc_option_detail::WriteInven();
    ini_close();
    return undefined;
}

GAME_SCRIPT(ini_save_load)
{
    ini_open(args[0]);
    // A saved room that names no room (an edited file, or another asset's name) resumes where a
    // slot without one does.
    const Value room = ini_read_string("state", "saved_room", "map_humanHouse_myRoom_1");
    global["saved_room"_v] =
        NamesAsset(room, AssetType::room) ? asset_get_index(room) : Value(map_humanHouse_myRoom_1);
    global["jump_level"_v] = sc_option_detail::ReadNumber("state", "jump_level", 0, 0, 1e9);
    global["playTime"_v] = sc_option_detail::ReadNumber("state", "playTime", 0, 0, 1e15);
    const Value difficulty = ini_read_string("state", "difficulty", global["difficulty"_v]);
    if (sc_option_detail::IsOneOf(difficulty, sc_option_detail::kDifficulties))
    {
        global["difficulty"_v] = difficulty;
    }
    global["inven_max"_v] = sc_option_detail::ReadNumber("inven", "inven_size", 4, 1, 64, true);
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
        ds_map_set(map, "numb",
                   sc_option_detail::ReadNumber("inven", "index_numb_" + n, 0, 0, 999, true));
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
    // Slots past the loaded count belong to a slot loaded before (a bigger backpack): they go.
    while (slots < ds_list_size(list))
    {
        const Value last = ds_list_size(list) - 1;
        const Value old = ds_list_find_value(list, last);
        ds_list_delete(list, last);
        if (old != empty && ds_exists(old, 1).truthy())
        {
            ds_map_destroy(old);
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
    GAME_BIND(ini_option_write);
    GAME_BIND(ini_save_reset);
    GAME_BIND(check_keyBoard_grid);
    GAME_BIND(keyBoard_reset_key);
}

}  // namespace game
