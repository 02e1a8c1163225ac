// obj_gui_keySetting_button_parent: a menu button that binds one keyboard action. It shows its
// text, ": " and the label of the key its action is bound to, which it takes afresh every step
// from the label global that its text_code names.
#include "game/menus/MenuWidgets.h"

namespace game
{

namespace obj_gui_keySetting_button_parent_detail
{

struct ActionLabel
{
    const char* code;
    Var label;
};

}  // namespace obj_gui_keySetting_button_parent_detail

GAME_INHERITED_PRECREATE(obj_gui_keySetting_button_parent)

GAME_EVENT(obj_gui_keySetting_button_parent, Create, 0)
{
    event_inherited();
    self["text_code"_v] = "noone";
    self["text_key"_v] = "noone";
}

GAME_EVENT(obj_gui_keySetting_button_parent, Step, 0)
{
    using obj_gui_keySetting_button_parent_detail::ActionLabel;
    const ActionLabel actions[] = {
        {"Up", "input_up_name"_v},
        {"Right", "input_right_name"_v},
        {"Left", "input_left_name"_v},
        {"Down", "input_down_name"_v},
        {"Interact", "input_getItem_name"_v},
        {"Run", "input_run_name"_v},
        {"Crouch", "input_crouch_name"_v},
        {"Jump", "input_jump_name"_v},
    };
    for (const ActionLabel& a : actions)
    {
        if (self["text_code"_v] == Value(a.code))
        {
            self["text_key"_v] = global[a.label];
            return;
        }
    }
}

GAME_EVENT(obj_gui_keySetting_button_parent, Draw, 64)
{
    MenuButtonDraw(self, string(self["text"_v]) + ": " + string(self["text_key"_v]));
}

}  // namespace game
