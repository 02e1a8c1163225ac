// obj_gui_resetSave_controller: asks before a save slot is started afresh. Yes hands over to the
// new-game difficulty choice, which empties and rewrites the slot named by save_name; no brings
// back the save slot screen with the menu it had been opened from. No Escape, no close button.
#include "game/dialogue/sc_simpleText.h"
#include "game/menus/MenuWidgets.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_gui_resetSave_controller)

GAME_EVENT(obj_gui_resetSave_controller, Create, 0)
{
    const Value sfx = global["sfx_vol"_v];
    MenuOpen(self);
    const Value first = gui_simple_text_get(self["file_directory"_v], "ResetConfirm_1");
    const Value second = gui_simple_text_get(self["file_directory"_v], "ResetConfirm_2");
    of(self["title_1"_v])["text"_v] = string(first) + "\n" + string(second);
    self["menu_before"_v] = -4;
    self["menu_before_before"_v] = -4;
    MenuOpenSound(sfx);
}

GAME_EVENT(obj_gui_resetSave_controller, Step, 0)
{
    if (MenuClicked(self, "button_yes"_v))
    {
        instance_create_layer(self["x"_v], self["y"_v], self["layer"_v],
                              obj_gui_difficultyNewGame_controller);
        instance_destroy();
    }
    // With no screen to go back to (an opener that set none), no goes back to the save slot
    // screen all the same rather than leaving the player on a screen with no way out.
    if (MenuClicked(self, "button_no"_v))
    {
        const Value before = self["menu_before"_v] == Value(-4) ? Value(obj_gui_saveSlot_controller)
                                                                : self["menu_before"_v].get();
        MenuHandOver(self, before, self["menu_before_before"_v]);
    }
}

GAME_EVENT(obj_gui_resetSave_controller, Destroy, 0)
{
    MenuClose(self);
}

}  // namespace game
