// obj_gui_menu_controller: the in-game menu that Escape opens during play (the game manager
// creates it). It restarts the stage, opens the options, difficulty change and key binding
// screens (which re-create it when they close) or returns to the lobby; Escape closes it. The
// room goes on running behind it.
#include "game/menus/MenuWidgets.h"
#include "game/menus/sc_option.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_gui_menu_controller)

GAME_EVENT(obj_gui_menu_controller, Create, 0)
{
    MenuOpen(self);
    MenuOpenSound(global["sfx_vol"_v]);
}

GAME_EVENT(obj_gui_menu_controller, Step, 0)
{
    if (MenuClicked(self, "button_1"_v))
    {
        global["level_restart"_v] = true;
        instance_destroy();
    }
    if (MenuClicked(self, "button_2"_v))
    {
        MenuHandOver(self, obj_gui_option_controller);
    }
    if (MenuClicked(self, "button_difficulty"_v))
    {
        MenuHandOver(self, obj_gui_difficulty_controller);
    }
    if (MenuClicked(self, "button_keySetting"_v))
    {
        MenuHandOver(self, obj_gui_keySetting_controller);
    }
    if (MenuClicked(self, "button_3"_v))
    {
        room_goto(map_humanHouse_loby_1);
    }
    if (keyboard_check_pressed(kEscapeKey).truthy())
    {
        instance_destroy();
    }
}

GAME_EVENT(obj_gui_menu_controller, Destroy, 0)
{
    MenuClose(self);
}

}  // namespace game
