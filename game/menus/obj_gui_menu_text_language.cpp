// obj_gui_menu_text_language: the label of the language's name, drawn with font_global, the one
// font that holds every language's letters.
#include "game/menus/MenuWidgets.h"

namespace game
{

namespace obj_gui_menu_text_language_detail
{

constexpr int kWhite = 16777215;

}  // namespace obj_gui_menu_text_language_detail

GAME_EVENT(obj_gui_menu_text_language, Draw, 64)
{
    MenuDrawText(self, self["text"_v], obj_gui_menu_text_language_detail::kWhite,
                 global["font_global"_v]);
}

}  // namespace game
