// Helpers of the menus' tests: where a screen's widgets stand and clicks on them.
//
// Each screen places its widgets in the 1920 x 1080 GUI space where its table says, each with a
// box about its centre; the tests click the centres.
#pragma once

#include "game/GameFixture.h"
#include "game/menus/MenuWidgets.h"

#include <string>

namespace menutest
{

struct Spot
{
    int x, y;
};

// The centre of widget `i` of a screen, in the order of the screen's table.
inline Spot WidgetSpot(int i, game::Obj screen)
{
    const game::MenuWidget& w = game::MenuScreen(screen).widgets[static_cast<size_t>(i)];
    return {static_cast<int>(w.x), static_cast<int>(w.y)};
}

// The test's window: the game starts full screen, on the offscreen display 1024 x 768; the
// picture and the GUI space keep their proportions in it, 1024 x 576 with bars above and below.
inline constexpr int kWindowWidth = 1024;
inline constexpr int kWindowHeight = 768;
inline constexpr int kPictureHeight = kWindowWidth * 1080 / 1920;
inline constexpr int kPictureTop = (kWindowHeight - kPictureHeight) / 2;

// The window's point that shows a point of the GUI space.
inline Spot InWindow(Spot gui)
{
    return {gui.x * kWindowWidth / 1920, kPictureTop + gui.y * kPictureHeight / 1080};
}

// A left click on widget `i` of a screen, seen in the given frame.
inline void ClickWidget(gametest::GameRun& run, int frame, int i, game::Obj screen)
{
    const Spot s = InWindow(WidgetSpot(i, screen));
    run.mouse(frame, s.x, s.y);
    run.click(frame);
}

// The screens, by their controllers.
inline constexpr game::Obj kStartMenu = game::obj_gui_start_menu_controller;
inline constexpr game::Obj kInGameMenu = game::obj_gui_menu_controller;
inline constexpr game::Obj kOptions = game::obj_gui_option_controller;
inline constexpr game::Obj kKeySetting = game::obj_gui_keySetting_controller;
inline constexpr game::Obj kDifficulty = game::obj_gui_difficulty_controller;
inline constexpr game::Obj kResetSave = game::obj_gui_resetSave_controller;
inline constexpr game::Obj kSaveSlot = game::obj_gui_saveSlot_controller;
inline constexpr game::Obj kNewGameDifficulty = game::obj_gui_difficultyNewGame_controller;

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
