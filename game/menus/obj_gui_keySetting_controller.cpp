// obj_gui_keySetting_controller: the key binding screen. A click on one of the eight action
// buttons waits for a key; a key of the key table then binds the action (sound 82), Escape ends
// the wait unchanged, and any other key keeps waiting. The reset button restores every default
// binding. Closing (Escape while no key is awaited, or the close button) re-creates the menu that
// opened the screen and writes the options file; a binding is also written as it is made, so a
// room change while the screen is open loses nothing.
#include "game/dialogue/sc_simpleText.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/sc_option.h"

namespace game
{

namespace obj_gui_keySetting_controller_detail
{

constexpr int kBindSound = 82;

// An action button: its label key (also its text_code), the action's name while a key is
// awaited, and the names of the action's key-code and label globals.
struct Action
{
    Var button;
    const char* code;
    const char* name;
    const char* keyGlobal;
    const char* labelGlobal;
    Var label;
};
constexpr Action kActions[] = {
    {"button_1"_v, "Up", "up", "input_up", "input_up_name", "input_up_name"_v},
    {"button_2"_v, "Right", "right", "input_right", "input_right_name", "input_right_name"_v},
    {"button_3"_v, "Left", "left", "input_left", "input_left_name", "input_left_name"_v},
    {"button_4"_v, "Down", "down", "input_down", "input_down_name", "input_down_name"_v},
    {"button_5"_v, "Interact", "getItem", "input_getItem", "input_getItem_name",
     "input_getItem_name"_v},
    {"button_6"_v, "Run", "run", "input_run", "input_run_name", "input_run_name"_v},
    {"button_7"_v, "Crouch", "crouch", "input_crouch", "input_crouch_name", "input_crouch_name"_v},
    {"button_8"_v, "Jump", "jump", "input_jump", "input_jump_name", "input_jump_name"_v},
};

}  // namespace obj_gui_keySetting_controller_detail

GAME_INHERITED_PRECREATE(obj_gui_keySetting_controller)

GAME_EVENT(obj_gui_keySetting_controller, Create, 0)
{
    namespace ks = obj_gui_keySetting_controller_detail;
    Value labels[std::size(ks::kActions)];
    for (size_t i = 0; i < std::size(ks::kActions); ++i)
    {
        labels[i] = global[ks::kActions[i].label];
    }
    const Value sfx = global["sfx_vol"_v];
    MenuOpen(self);
    for (size_t i = 0; i < std::size(ks::kActions); ++i)
    {
        const Value button = self[ks::kActions[i].button];
        of(button)["text_code"_v] = ks::kActions[i].code;
        of(button)["text_key"_v] = labels[i];
    }
    MenuOpenSound(sfx);
    self["menu_before"_v] = -4;
    self["keyChange_mode"_v] = false;
    self["key_change_name"_v] = "up";
    const Value guide =
        instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_gui_tuto_keyGuide);
    self["pressKey_messege_inst"_v] = guide;
    for (Inst g : with(guide))
    {
        g["text_key_id"_v] = "death_message_2";
        gui_simple_text_get(g["file_directory"_v], "death_message_2");
    }
}

GAME_EVENT(obj_gui_keySetting_controller, Step, 0)
{
    namespace ks = obj_gui_keySetting_controller_detail;
    const Value guide = self["pressKey_messege_inst"_v];
    if (self["keyChange_mode"_v].get().truthy())
    {
        if (instance_exists(guide).truthy())
        {
            of(guide)["activate"_v] = true;
        }
        if (keyboard_check_pressed(kEscapeKey).truthy())
        {
            self["keyChange_mode"_v] = false;
        }
        for (const ks::Action& a : ks::kActions)
        {
            if (self["key_change_name"_v] == Value(a.name))
            {
                if (check_keyBoard_grid(a.keyGlobal, a.labelGlobal) != Value("noone"))
                {
                    audio_play_sound(ks::kBindSound, 0, false);
                    self["keyChange_mode"_v] = false;
                    ini_option_write();
                }
                break;
            }
        }
        return;
    }

    if (instance_exists(guide).truthy())
    {
        of(guide)["activate"_v] = false;
    }
    if (instance_exists(self["button_1"_v]).truthy())
    {
        bool handled = false;
        for (const ks::Action& a : ks::kActions)
        {
            if (MenuClicked(self, a.button))
            {
                global["keyboard_lastkey"_v] = -1;
                self["key_change_name"_v] = a.name;
                self["keyChange_mode"_v] = true;
                MenuClearClick(self, a.button);
                handled = true;
                break;
            }
        }
        if (!handled && MenuClicked(self, "button_resetKey"_v))
        {
            keyBoard_reset_key();
            MenuClearClick(self, "button_resetKey"_v);
            ini_option_write();
        }
    }
    if (MenuCloseAsked(self))
    {
        instance_destroy();
    }
}

GAME_EVENT(obj_gui_keySetting_controller, Destroy, 0)
{
    MenuClose(self);
    instance_destroy(self["pressKey_messege_inst"_v]);
    MenuReopen(self);
    ini_option_write();
}

}  // namespace game
