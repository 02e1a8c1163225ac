// Helpers of the player's tests: the globals a game's start gives the player (the key bindings,
// the level, the volumes, the inventory) and players and props made in a running game.
#pragma once

#include "game/GameFixture.h"
#include "game/framework/ScriptActors.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace playertest
{

// The keys the tests bind the actions to (virtual-key codes of letters).
inline constexpr int kLeft = 'A';
inline constexpr int kRight = 'D';
inline constexpr int kUp = 'W';
inline constexpr int kDown = 'S';
inline constexpr int kCrouch = 'C';
inline constexpr int kRun = 'R';
inline constexpr int kJump = 'J';
inline constexpr int kOther = 'K';  // bound to nothing

struct Globals
{
    const char* difficulty = "normal";
    double sfxVol = 1;
    double jumpLevel = 0;
    int slots = 4;
};

// Sets the globals, as the game manager does when a game starts. The
// inventory holds `slots` empty slots (the shared empty map item_noone).
inline void SetGameGlobals(const Globals& g = {})
{
    using namespace game;
    global["input_left"_v] = kLeft;
    global["input_right"_v] = kRight;
    global["input_up"_v] = kUp;
    global["input_down"_v] = kDown;
    global["input_crouch"_v] = kCrouch;
    global["input_run"_v] = kRun;
    global["input_jump"_v] = kJump;
    global["input_fireItem"_v] = 1;
    global["input_invenIndexAdd"_v] = false;
    global["input_invenIndexDecrease"_v] = false;
    global["difficulty"_v] = g.difficulty;
    global["sfx_vol"_v] = g.sfxVol;
    global["jump_level"_v] = g.jumpLevel;
    global["playerDeathCount"_v] = 0;
    global["bloodFlower"_v] = 0;
    global["save_name"_v] = "save_1";
    global["saved_room"_v] = map_humanHouse_myRoom_1;
    global["language"_v] = "en";
    global["app_x_1"_v] = 0;
    global["app_y_1"_v] = 0;
    global["gui_segment_x"_v] = 96;
    global["gui_segment_y"_v] = 54;
    global["input_up_name"_v] = "[W]";
    global["input_left_name"_v] = "[A]";
    global["input_down_name"_v] = "[S]";
    global["input_right_name"_v] = "[D]";
    global["input_getItem_name"_v] = "[E]";
    global["input_crouch_name"_v] = "[Ctrl]";
    global["input_run_name"_v] = "[Shift]";
    global["input_jump_name"_v] = "[Space]";
    global["font_text"_v] = -1;
    const Value empty = ds_map_create();
    ds_map_set(empty, "name", "noone");
    ds_map_set(empty, "numb", 1);
    global["item_noone"_v] = empty;
    const Value list = ds_list_create();
    for (int i = 0; i < g.slots; ++i)
    {
        ds_list_add(list, empty);
    }
    global["item_list"_v] = list;
    global["inven_index"_v] = 0;
    global["inven_max"_v] = g.slots;
    global["inven_max_backup"_v] = g.slots;
    // The HUD of a room the player reaches (the game-over room's) reads it; the compass, which
    // reads the map's globals too, stays off.
    global["compass_ui_activate"_v] = 0;
}

// A player made where a test of another part of the game wants one, with the globals a game's
// start gives it when the test has not set them already.
inline game::Value MakeGamePlayer(double x, double y)
{
    using namespace game;
    if (!variable_global_exists("input_left").truthy())
    {
        SetGameGlobals();
    }
    return instance_create_layer(x, y, "Instances_obj", obj_player);
}

// A run whose first Begin Step sets the globals and then calls make (which makes the players
// and props of the test).
inline gametest::GameRun& Stage(gametest::GameRun& run, const Globals& g,
                                std::function<void()> make)
{
    run.at(
        1,
        [g, make](gametest::Frame&) {
            SetGameGlobals(g);
            make();
        },
        gametest::When::BeginStep);
    return run;
}

// A player (or a type derived from it) made as the room would make it.
inline game::Value MakePlayer(double x, double y, game::Obj type = game::obj_player)
{
    return game::instance_create_layer(x, y, "Instances_obj", type);
}

// A variable of an instance as a number (NaN when it is no number).
inline double Num(const game::Value& id, game::Var var)
{
    return frameworktest::Num(id, var);
}

// The name of the animation the instance's skeleton plays.
inline std::string Animation(const game::Value& id)
{
    std::string name;
    for ([[maybe_unused]] game::Inst self : game::with(id))
    {
        name = game::skeleton_animation_get().text();
    }
    return name;
}

}  // namespace playertest
