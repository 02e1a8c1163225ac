// Helpers of the menus' tests: where a screen's widgets stand and clicks on them.
//
// A screen stacks its widgets down the middle of the 1920 x 1080 GUI space in the order of its
// table, 80 pixels apart and centred on the screen's middle, each with a box 480 wide and 60 high
// about its centre; the tests click the centres.
#pragma once

#include "game/GameFixture.h"

#include <string>

namespace menutest
{

struct Spot
{
    int x, y;
};

// The centre of widget `i` of a screen of `count` widgets.
inline Spot WidgetSpot(int i, int count)
{
    return {960, 540 - 40 * (count - 1) + 80 * i};
}

// The test's window is 1024 x 768; the runner maps it onto the GUI space.
inline constexpr int kWindowWidth = 1024;
inline constexpr int kWindowHeight = 768;

// A left click on widget `i` of `count`, seen in the given frame.
inline void ClickWidget(gametest::GameRun& run, int frame, int i, int count)
{
    const Spot s = WidgetSpot(i, count);
    run.mouse(frame, s.x * kWindowWidth / 1920, s.y * kWindowHeight / 1080);
    run.click(frame);
}

// The number of widgets of each screen.
inline constexpr int kStartMenu = 5;
inline constexpr int kInGameMenu = 5;
inline constexpr int kOptions = 12;
inline constexpr int kKeySetting = 11;
inline constexpr int kDifficulty = 7;
inline constexpr int kResetSave = 3;
inline constexpr int kSaveSlot = 7;
inline constexpr int kNewGameDifficulty = 5;

// A room that is no checkpoint: arriving there writes no save slot.
inline wadgen::GameRoom QuietRoom()
{
    wadgen::GameRoom room;
    room.name = "map_endingCredits";
    return room;
}

// The text of a variable of the first instance of a type, "none" without one.
inline std::string TextOf(game::Obj type, game::Var var)
{
    if (!game::instance_exists(type).truthy())
    {
        return "none";
    }
    return game::of(type)[var].get().text();
}

// The text of a widget that a controller holds in `slot`.
inline std::string WidgetText(game::Obj controller, game::Var slot)
{
    if (!game::instance_exists(controller).truthy())
    {
        return "none";
    }
    const game::Value widget = game::of(controller)[slot];
    if (!game::instance_exists(widget).truthy())
    {
        return "gone";
    }
    using namespace game;
    return of(widget)["text"_v].get().text();
}

}  // namespace menutest
