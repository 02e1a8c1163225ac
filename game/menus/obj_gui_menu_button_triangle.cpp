// obj_gui_menu_button_triangle: an arrow of the options screen. A left press over it raises
// click, with sound 37, from its first draw on.
#include "game/menus/MenuWidgets.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_gui_menu_button_triangle)

GAME_EVENT(obj_gui_menu_button_triangle, Create, 0)
{
    self["click"_v] = false;
}

GAME_EVENT(obj_gui_menu_button_triangle, Draw, 0)
{}

GAME_EVENT(obj_gui_menu_button_triangle, Draw, 64)
{
    MenuArrowDraw(self, self["object_index"_v] == Value(obj_gui_sfxVol_down) ||
                                self["object_index"_v] == Value(obj_gui_bgmVol_down) ||
                                self["object_index"_v] == Value(obj_gui_language_up)
                            ? "<"
                            : ">");
}

}  // namespace game
