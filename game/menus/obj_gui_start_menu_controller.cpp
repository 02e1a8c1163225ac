// obj_gui_start_menu_controller: the start menu, the first screen of the game. Its five buttons
// open the save slot screen, the options screen and the key binding screen (each of which
// re-creates the start menu when it closes), end the game, or go to the credits room. Every
// creation centres the camera and makes a new game begin in room 83 again.
#include "game/framework/sc_camera_set.h"
#include "game/menus/MenuWidgets.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_gui_start_menu_controller)

GAME_EVENT(obj_gui_start_menu_controller, Create, 0)
{
    MenuOpen(self);
    camera_set_target_x(global["room_width"_v] / 2);
    camera_set_target_y(global["room_height"_v] / 2);
    camera_set_target_zoom(1);
    global["saved_room"_v] = map_humanHouse_myRoom_1;
    MenuOpenSound(global["sfx_vol"_v]);
}

GAME_EVENT(obj_gui_start_menu_controller, Step, 0)
{
    if (MenuClicked(self, "button_1"_v))
    {
        MenuHandOver(self, obj_gui_saveSlot_controller);
    }
    if (MenuClicked(self, "button_2"_v))
    {
        MenuHandOver(self, obj_gui_option_controller);
    }
    if (MenuClicked(self, "button_keySetting"_v))
    {
        MenuHandOver(self, obj_gui_keySetting_controller);
    }
    if (MenuClicked(self, "button_3"_v))
    {
        game_end();
    }
    if (MenuClicked(self, "button_4"_v))
    {
        room_goto(map_endingCredits);
    }
}

GAME_EVENT(obj_gui_start_menu_controller, Destroy, 0)
{
    MenuClose(self);
}

}  // namespace game
