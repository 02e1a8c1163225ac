// obj_gui_difficulty_controller: the difficulty change during play, opened from the in-game
// menu. Picking one of the five levels sets difficulty and asks the game manager to restart the
// stage; picking or closing re-creates the in-game menu. It writes no file.
#include "game/menus/MenuWidgets.h"

namespace game
{

// The five level buttons, in the order they are polled, with the level each one picks.
const MenuLevel* MenuLevels()
{
    static const MenuLevel levels[] = {
        {"button_veryVeryEasy"_v, "veryVery_easy"},
        {"button_veryEasy"_v, "very_easy"},
        {"button_easy"_v, "easy"},
        {"button_normal"_v, "normal"},
        {"button_hard"_v, "hard"},
    };
    return levels;
}

GAME_INHERITED_PRECREATE(obj_gui_difficulty_controller)

GAME_EVENT(obj_gui_difficulty_controller, Create, 0)
{
    const Value sfx = global["sfx_vol"_v];
    MenuOpen(self);
    MenuOpenSound(sfx);
    self["menu_before"_v] = -4;
}

GAME_EVENT(obj_gui_difficulty_controller, Step, 0)
{
    for (int i = 0; i < kMenuLevelCount; ++i)
    {
        if (MenuClicked(self, MenuLevels()[i].button))
        {
            global["difficulty"_v] = MenuLevels()[i].difficulty;
            global["level_restart"_v] = true;
            instance_destroy();
        }
    }
    if (MenuCloseAsked(self))
    {
        instance_destroy();
    }
}

GAME_EVENT(obj_gui_difficulty_controller, Destroy, 0)
{
    MenuClose(self);
    MenuReopen(self);
}

}  // namespace game
