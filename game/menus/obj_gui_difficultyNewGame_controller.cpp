// obj_gui_difficultyNewGame_controller: the difficulty a new game starts with. Picking one of
// the five levels sets difficulty, empties the save slot in use and writes it afresh, and goes
// to the room in saved_room. It has no close button.
#include "game/menus/MenuWidgets.h"
#include "game/menus/sc_option.h"

namespace game
{

namespace obj_gui_difficultyNewGame_controller_detail
{

constexpr int kSequence = 12;
constexpr MenuWidget kWidgets[] = {
    {"button_veryVeryEasy"_v, obj_gui_menu_button_veryVeryEasy, "Difficulty_VeryVeryEasy"},
    {"button_veryEasy"_v, obj_gui_menu_button_veryEasy, "Difficulty_VeryEasy"},
    {"button_easy"_v, obj_gui_menu_button_easy, "Difficulty_Easy"},
    {"button_normal"_v, obj_gui_menu_button_normal, "Difficulty_Normal"},
    {"button_hard"_v, obj_gui_menu_button_hard, "Difficulty_Hard"},
};

}  // namespace obj_gui_difficultyNewGame_controller_detail

GAME_EVENT(obj_gui_difficultyNewGame_controller, PreCreate, 0)
{
    event_inherited();
}

GAME_EVENT(obj_gui_difficultyNewGame_controller, Create, 0)
{
    namespace dn = obj_gui_difficultyNewGame_controller_detail;
    MenuOpen(self, dn::kSequence, dn::kWidgets);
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
    MenuClose(self, obj_gui_difficultyNewGame_controller_detail::kWidgets);
}

}  // namespace game
