// obj_gui_fullscreenButton: the full-screen toggle of the options screen. Its frame
// (image_index) shows the mode, 0 full screen and 1 windowed; a left press over it raises click,
// with sound 37, from its first draw on.
#include "game/menus/MenuWidgets.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_gui_fullscreenButton)

GAME_EVENT(obj_gui_fullscreenButton, Create, 0)
{
    self["click"_v] = false;
}

GAME_EVENT(obj_gui_fullscreenButton, Draw, 0)
{}

GAME_EVENT(obj_gui_fullscreenButton, Draw, 64)
{
    MenuArrowDraw(self, self["image_index"_v] == Value(0) ? "[X]" : "[ ]");
}

}  // namespace game
