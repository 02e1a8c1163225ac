// obj_gui_menu_text: a menu label; it draws its text in white with the text font of the
// language.
#include "game/menus/MenuWidgets.h"

namespace game
{

namespace obj_gui_menu_text_detail
{

constexpr int kWhite = 16777215;

}  // namespace obj_gui_menu_text_detail

GAME_INHERITED_PRECREATE(obj_gui_menu_text)

GAME_EVENT(obj_gui_menu_text, Create, 0)
{
    self["text"_v] = "noone";
}

GAME_EVENT(obj_gui_menu_text, Draw, 0)
{}

GAME_EVENT(obj_gui_menu_text, Draw, 64)
{
    MenuDrawText(self, self["text"_v], obj_gui_menu_text_detail::kWhite, global["font_text"_v]);
}

}  // namespace game
