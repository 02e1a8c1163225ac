// obj_game_manager: the one persistent instance that owns the game's global state.
//
// Its Create defines every global of the game logic (fonts, save slot, difficulty, volumes,
// inventory, language, key bindings, GUI space). Its Step samples the wheel, tells the music
// tracks of bgm_list when to start and stop, removes used-up inventory slots, reads the digit
// keys, counts the dialogue cool-down down, opens the in-game menu on Escape, serves level
// restarts and keeps the volumes in range. Its Room Start takes the inventory backup, resets the
// lobby, saves at checkpoints and sets the monster speed from the difficulty; its Room End asks
// the music to stop and keeps the room left, by whose exit the next room's player enters.
//
// An inventory slot is a map {"name", "numb"}; an empty slot is the one shared map item_noone,
// which is never destroyed. Every other slot map belongs to the one list that holds it, and is
// destroyed when the list lets it go, so no map outlives its slot.
#include "game/core/Creatures.h"
#include "game/core/Game.h"
#include "game/dialogue/sc_gui.h"
#include "game/menus/sc_option.h"

namespace game
{

namespace obj_game_manager_detail
{

constexpr double kGuiWidth = 1920;
constexpr double kGuiHeight = 1080;

// Rooms that are no checkpoint (rooms 56, 49, 60, 14, 47 and 86): entering them saves nothing.
constexpr RoomId kRoomsWithoutSave[] = {map_stage2_end, map_humanHouse_loby_1,
                                        map_gameOver,   map_endingCredits,
                                        map_demoTitle,  map_to_rabbitVill};

// The menu screens during which Escape opens no in-game menu.
constexpr Obj kMenuScreens[] = {obj_gui_menu_controller, obj_gui_option_controller,
                                obj_gui_difficulty_controller, obj_gui_keySetting_controller};

// Empties a list of slot maps, destroying every map it holds but the shared empty slot.
void ClearSlots(const Value& list)
{
    const Value empty = global["item_noone"_v];
    const int size = ds_list_size(list).toInt();
    for (int i = 0; i < size; ++i)
    {
        const Value slot = ds_list_find_value(list, i);
        if (slot != empty)
        {
            ds_map_destroy(slot);
        }
    }
    ds_list_clear(list);
}

// Appends to `to` a new copy of each of the first `count` slot maps of `from`.
void AppendCopies(const Value& to, const Value& from, const Value& count)
{
    for (int i = 0; Value(i) < count; ++i)
    {
        const Value copy = ds_map_create();
        ds_map_copy(copy, ds_list_find_value(from, i));
        ds_list_add(to, copy);
    }
}

// Music list: tells the head track to start (alone) or to fade out (a newer one waits), and the
// second to start with a cross-fade or to fade out when a third waits.
void DriveMusicList(Inst self)
{
    const Value list = self["bgm_list"_v];
    const Value count = ds_list_size(list);
    for (int i = 0; i < 2 && Value(i) < count; ++i)
    {
        const Value track = ds_list_find_value(list, i);
        if (!instance_exists(track).truthy())
        {
            continue;
        }
        const bool fadeOut = i == 0 ? !(count <= Value(1)) : !(count <= Value(2));
        if (fadeOut)
        {
            of(track)["bgm_destroy"_v] = true;
            of(track)["bgm_target_vol"_v] = 0;
        }
        else if (i == 0 || of(track)["bgm_cross_fade"_v].get().truthy())
        {
            of(track)["bgm_start"_v] = true;
        }
    }

    // Only the head is examined: a finished track behind a live head waits its turn.
    const int listed = ds_list_size(list).toInt();
    for (int k = 0; k < listed; ++k)
    {
        if (!instance_exists(ds_list_find_value(list, 0)).truthy())
        {
            ds_list_delete(list, 0);
        }
    }

    if (self["bgm_stop_all"_v].get().truthy())
    {
        const int remaining = ds_list_size(list).toInt();
        for (int i = 0; i < remaining; ++i)
        {
            const Value track = ds_list_find_value(list, i);
            if (instance_exists(track).truthy())
            {
                of(track)["bgm_destroy"_v] = true;
                of(track)["bgm_target_vol"_v] = 0;
                of(track)["bgm_gain_duration"_v] = self["bgm_fadeOut_duration"_v];
            }
        }
        self["bgm_stop_all"_v] = false;
    }
}

// Removes used-up slots (a count at most 0 on a named item) to the end of the list as empty
// ones, and selects a slot by its digit key.
void UpdateSlots()
{
    const Value list = global["item_list"_v];
    const Value empty = global["item_noone"_v];
    const int passes = ds_list_size(list).toInt();
    int j = 0;
    for (int pass = 0; pass < passes; ++pass)
    {
        const Value slot = ds_list_find_value(list, j);
        const Value numb = ds_map_find_value(slot, "numb");
        const Value name = ds_map_find_value(slot, "name");
        if (numb <= Value(0) && name != Value("noone"))
        {
            ds_map_destroy(slot);
            ds_list_delete(list, j);
            ds_list_add(list, empty);
        }
        else
        {
            ++j;
        }
        // The key of j's first digit: a pass that removed a slot tests the same digit as the
        // pass before it, and "0" only when slot 0 was removed (selecting -1).
        if (keyboard_check_pressed(ord(j)).truthy())
        {
            global["inven_index"_v] = j - 1;
        }
    }
}

// The inventory as the room started, and the room again.
void RestartLevel()
{
    const Value list = global["item_list"_v];
    ClearSlots(list);
    global["inven_max"_v] = global["inven_max_backup"_v];
    AppendCopies(list, global["item_list_backup"_v], global["inven_max_backup"_v]);
    global["level_restart"_v] = false;
    room_restart();
}

}  // namespace obj_game_manager_detail

GAME_INHERITED_PRECREATE(obj_game_manager)

// Resets the progress of a new game; bound into the manager's variable of the same name.
GAME_METHOD(obj_game_manager, Create, 0, set_global_defalt)
{
    global["inven_index"_v] = 0;
    global["inven_max"_v] = 4;
    global["jump_level"_v] = 0;
    global["playTime"_v] = 0;
    return undefined;
}

GAME_EVENT(obj_game_manager, Create, 0)
{
    using namespace obj_game_manager_detail;

    create_keyBoard_grid();
    global["font_global"_v] = font_add("NotoSansCJKkr-Regular.ttf", 30, false, false, 32, 127);
    global["font_kr"_v] = font_add("Mus_B.ttf", 30, false, false, 32, 127);

    global["debugMode"_v] = false;
    global["save_name"_v] = "save_1";
    global["difficulty"_v] = "easy";
    global["nightFlower"_v] = 0;
    global["sfx_vol"_v] = 1;
    global["bgm_vol"_v] = 1;
    global["item_list"_v] = ds_list_create();
    global["item_list_backup"_v] = ds_list_create();
    global["chase_speed"_v] = 1;

    self["set_global_defalt"_v] =
        MakeMethod(GAME_METHOD_FN(obj_game_manager, Create, 0, set_global_defalt), self);
    call_method(self["set_global_defalt"_v]);

    global["compass_ui_activate"_v] = 1;
    global["inven_max_backup"_v] = global["inven_max"_v];
    global["contextBox_counter"_v] = 0;
    global["saved_room"_v] = map_humanHouse_myRoom_1;
    global["gui_activate"_v] = false;
    global["level_restart"_v] = false;

    self["bgm_list"_v] = ds_list_create();
    self["bgm_fadeOut_duration"_v] = 1;
    self["bgm_stop_all"_v] = false;

    // The system's language, when it is one of the seven; English otherwise.
    Value code = os_get_language();
    if (code == Value("ko"))
    {
        code = "kr";
    }
    const Value languages = ds_list_create();
    global["language_list"_v] = languages;
    global["language_list_index"_v] = 0;
    for (const char* language : {"en", "kr", "ja", "zh", "es", "de", "pt"})
    {
        ds_list_add(languages, language);
    }
    Value index = ds_list_find_index(languages, code);
    if (index == Value(-1))
    {
        index = 0;
    }
    global["language_list_index"_v] = index;
    global["language"_v] = ds_list_find_value(languages, index);
    global["font_text"_v] = global["font_kr"_v];

    SetDefaultKeys();
    global["input_invenIndexAdd"_v] = mouse_wheel_down();
    global["input_invenIndexDecrease"_v] = mouse_wheel_up();

    global["app_x_1"_v] = 0;
    global["app_y_1"_v] = 0;
    global["app_x_2"_v] = kGuiWidth;
    global["app_y_2"_v] = kGuiHeight;
    global["gui_segment_x"_v] = kGuiWidth / 20;
    global["gui_segment_y"_v] = kGuiHeight / 20;

    const Value empty = ds_map_create();
    ds_map_set(empty, "name", "noone");
    ds_map_set(empty, "numb", 1);
    global["item_noone"_v] = empty;
    for (int i = 0; Value(i) < global["inven_max"_v]; ++i)
    {
        ds_list_add(global["item_list"_v], empty);
        ds_list_add(global["item_list_backup"_v], empty);
    }

    // The options file may replace the volumes, the language and the bindings; the labels
    // follow the bindings it loaded. language_list_index keeps the system's entry.
    ini_option_load();
    SetKeyLabels();
    gui_set_font();
}

GAME_EVENT(obj_game_manager, Step, 0)
{
    using namespace obj_game_manager_detail;

    global["input_invenIndexAdd"_v] = mouse_wheel_down();
    global["input_invenIndexDecrease"_v] = mouse_wheel_up();

    DriveMusicList(self);
    UpdateSlots();

    if (global["contextBox_counter"_v] > Value(0))
    {
        global["contextBox_counter"_v] -= 1;
    }

    if (keyboard_check_pressed(kEscapeKey).truthy() && !global["gui_activate"_v].get().truthy())
    {
        bool screenOpen = false;
        for (const Obj screen : kMenuScreens)
        {
            screenOpen = screenOpen || instance_exists(screen).truthy();
        }
        if (!screenOpen && global["room"_v] != Value(map_humanHouse_loby_1))
        {
            instance_create_layer(self["x"_v], self["y"_v], "Instances_gui",
                                  obj_gui_menu_controller);
        }
    }

    if (global["level_restart"_v].get().truthy())
    {
        RestartLevel();
    }

    global["sfx_vol"_v] = clamp(global["sfx_vol"_v], 0, 1);
    global["bgm_vol"_v] = clamp(global["bgm_vol"_v], 0, 1);
}

// Room Start
GAME_EVENT(obj_game_manager, Other, 4)
{
    using namespace obj_game_manager_detail;

    global["nightFlower"_v] = 0;
    global["bloodFlower"_v] = 0;

    // The backup a level restart returns to: copies of the slots as the room starts.
    global["inven_max_backup"_v] = global["inven_max"_v];
    ClearSlots(global["item_list_backup"_v]);
    AppendCopies(global["item_list_backup"_v], global["item_list"_v], global["inven_max"_v]);

    const Value room = global["room"_v];
    const bool lobby = room == Value(map_humanHouse_loby_1);
    if (lobby)
    {
        // Every slot becomes the shared empty slot, with the same slot count.
        const Value list = global["item_list"_v];
        const Value empty = global["item_noone"_v];
        const int size = ds_list_size(list).toInt();
        for (int i = 0; i < size; ++i)
        {
            const Value slot = ds_list_find_value(list, i);
            ds_list_replace(list, i, empty);
            if (slot != empty)
            {
                ds_map_destroy(slot);
            }
        }
    }

    bool checkpoint = true;
    for (const RoomId r : kRoomsWithoutSave)
    {
        checkpoint = checkpoint && room != Value(r);
    }
    if (checkpoint)
    {
        global["saved_room"_v] = room;
        ini_save_write(global["save_name"_v]);
    }

    if (lobby)
    {
        call_method(self["set_global_defalt"_v]);
    }

    // Any other difficulty (from an edited save file) keeps the speed as it is.
    const Value difficulty = global["difficulty"_v];
    for (const ChaseSpeed& c : kChaseSpeeds)
    {
        if (difficulty == Value(c.difficulty))
        {
            global["chase_speed"_v] = c.speed;
            break;
        }
    }
}

// Room End
GAME_EVENT(obj_game_manager, Other, 5)
{
    global["nightFlower"_v] = 0;
    global["bloodFlower"_v] = 0;
    // The next step, in the new room, fades out every listed track.
    self["bgm_stop_all"_v] = true;
    // The room being left: the next room's layout stands the player at the exit leading back.
    global["room_left"_v] = global["room"_v].get();
}

// The manager draws nothing.
GAME_EVENT(obj_game_manager, Draw, 64)
{}

}  // namespace game
