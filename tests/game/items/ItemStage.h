// Helpers of the items' tests: the globals of a game's start that items read (the player's
// bindings and inventory, the get-item key, the activate-item button, the GUI layout that key
// guides read), inventory rows written and read as text, and calls of the game's scripts with an
// instance as self.
#pragma once

#include "game/GameFixture.h"
#include "game/framework/ScriptActors.h"
#include "game/player/PlayerStage.h"

#include <string>
#include <vector>

namespace itemtest
{

inline constexpr int kGetItem = 'E';
inline constexpr int kActivateItem = 2;  // the right mouse button

// The globals of playertest::SetGameGlobals and those of the items.
inline void SetItemGlobals(const playertest::Globals& g = {})
{
    using namespace game;
    playertest::SetGameGlobals(g);
    global["input_getItem"_v] = kGetItem;
    global["input_activateItem"_v] = kActivateItem;
    global["app_x_1"_v] = 0;
    global["app_y_1"_v] = 0;
    global["gui_segment_x"_v] = 96;
    global["gui_segment_y"_v] = 54;
    global["language"_v] = "en";
    global["catKillCount"_v] = 0;
    for (const Var label :
         {"input_up_name"_v, "input_left_name"_v, "input_down_name"_v, "input_right_name"_v,
          "input_getItem_name"_v, "input_crouch_name"_v, "input_run_name"_v, "input_jump_name"_v})
    {
        global[label] = "[key]";
    }
}

// A run whose first Begin Step sets the items' globals, then calls make.
inline gametest::GameRun& Stage(gametest::GameRun& run, std::function<void()> make,
                                const playertest::Globals& g = {})
{
    run.at(
        1,
        [g, make](gametest::Frame&) {
            SetItemGlobals(g);
            make();
        },
        gametest::When::BeginStep);
    return run;
}

// A slot as text: "name count", or "noone" for a free slot (its count means nothing).
inline std::string SlotText(const game::Value& map)
{
    using namespace game;
    const std::string name = ds_map_find_value(map, "name").text();
    return name == "noone" ? name : name + " " + ds_map_find_value(map, "numb").text();
}

// The inventory row as text, slot by slot.
inline std::vector<std::string> Row()
{
    using namespace game;
    std::vector<std::string> out;
    const Value list = global["item_list"_v];
    for (int i = 0; i < ds_list_size(list).toInt(); ++i)
    {
        out.push_back(SlotText(ds_list_find_value(list, i)));
    }
    return out;
}

// Writes the row from text ("name count" or "noone", which takes the shared free map).
inline void SetRow(const std::vector<std::string>& slots)
{
    using namespace game;
    const Value list = global["item_list"_v];
    ds_list_clear(list);
    for (const std::string& s : slots)
    {
        if (s == "noone")
        {
            ds_list_add(list, global["item_noone"_v]);
            continue;
        }
        const size_t space = s.find(' ');
        const Value map = ds_map_create();
        ds_map_set(map, "name", s.substr(0, space));
        ds_map_set(map, "numb", std::stod(s.substr(space + 1)));
        ds_list_add(list, map);
    }
    global["inven_max"_v] = static_cast<double>(slots.size());
}

// An item lying at (x, y), as a room or a creator makes it.
inline game::Value MakeItem(game::Obj type, double x, double y)
{
    return game::instance_create_layer(x, y, "Instances_obj", type);
}

}  // namespace itemtest
