// obj_gui_difficultyNewGame_controller: the difficulty a new game starts with. Picking one of
// the five levels sets difficulty, empties the save slot in use and writes it afresh, and goes
// to the room in saved_room. It has no close button.
#include "game/menus/MenuWidgets.h"
#include "game/menus/sc_option.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_gui_difficultyNewGame_controller)

GAME_EVENT(obj_gui_difficultyNewGame_controller, Create, 0)
{
    MenuOpen(self);
    MenuOpenSound(global["sfx_vol"_v]);
}

GAME_EVENT(obj_gui_difficultyNewGame_controller, Step, 0)
{
    for (int i = 0; i < kMenuLevelCount; ++i)
    {
        if (MenuClicked(self, MenuLevels()[i].button))
        {
            global["difficulty"_v] = MenuLevels()[i].difficulty;
            ini_save_reset(global["save_name"_v]);
            ini_save_write(global["save_name"_v]);
            room_goto(global["saved_room"_v]);
            // One pick: the room changes after this step.
            MenuClearClick(self, MenuLevels()[i].button);
            return;
        }
    }
}

GAME_EVENT(obj_gui_difficultyNewGame_controller, Destroy, 0)
{
    MenuClose(self);
}

}  // namespace game
