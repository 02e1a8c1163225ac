// obj_gui_menu_button: the menu button. It draws its text, yellow while the mouse is over it and
// white otherwise, fading in; a left press over it raises click (with sound 37), except during
// its first 10 GUI draws. Nothing in the button lowers click again: its controller does.
#include "game/menus/MenuWidgets.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_gui_menu_button)

GAME_EVENT(obj_gui_menu_button, Create, 0)
{
    self["text"_v] = "noone";
    self["click"_v] = false;
    self["mouse_on"_v] = false;
    self["image_alpha"_v] = 0;
    self["button_lock_timer"_v] = 0;
    self["button_lock"_v] = true;
}

GAME_EVENT(obj_gui_menu_button, Draw, 0)
{}

GAME_EVENT(obj_gui_menu_button, Draw, 64)
{
    MenuButtonDraw(self, self["text"_v]);
}

}  // namespace game
