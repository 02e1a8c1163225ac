// obj_gui_saveSlot_controller: the save slot screen, opened from the start menu. Each of the
// three slots has a new-game button, which names the slot in save_name and asks for the reset
// confirmation, and a load button, which reads the slot back and goes to its room. The return
// button re-creates the menu that opened the screen.
#include "game/menus/MenuWidgets.h"
#include "game/menus/sc_option.h"

namespace game
{

namespace obj_gui_saveSlot_controller_detail
{

struct Slot
{
    Var newGame;
    Var load;
    const char* file;
};
constexpr Slot kSlots[] = {
    {"button_new_1"_v, "button_load_1"_v, "save_1"},
    {"button_new_2"_v, "button_load_2"_v, "save_2"},
    {"button_new_3"_v, "button_load_3"_v, "save_3"},
};

}  // namespace obj_gui_saveSlot_controller_detail

GAME_INHERITED_PRECREATE(obj_gui_saveSlot_controller)

GAME_EVENT(obj_gui_saveSlot_controller, Create, 0)
{
    namespace ss = obj_gui_saveSlot_controller_detail;
    const Value sfx = global["sfx_vol"_v];
    MenuOpen(self);
    // Each slot's buttons carry the slot's number after their label.
    const Value newGame = gui_simple_text_get(self["file_directory"_v], "New_Game");
    const Value load = gui_simple_text_get(self["file_directory"_v], "Load_Game");
    for (int i = 0; i < 3; ++i)
    {
        const Value number = string(i + 1);
        of(self[ss::kSlots[i].newGame])["text"_v] = string(newGame) + " " + number;
        of(self[ss::kSlots[i].load])["text"_v] = string(load) + " " + number;
    }
    self["menu_before"_v] = -4;
    MenuOpenSound(sfx);
}

GAME_EVENT(obj_gui_saveSlot_controller, Step, 0)
{
    namespace ss = obj_gui_saveSlot_controller_detail;
    for (const ss::Slot& slot : ss::kSlots)
    {
        if (MenuClicked(self, slot.newGame))
        {
            global["save_name"_v] = slot.file;
            // The confirmation also keeps the screen this one was opened from, for its no.
            const Value opener = self["menu_before"_v];
            const Value confirm = MenuHandOver(self, obj_gui_resetSave_controller);
            of(confirm)["menu_before_before"_v] = opener;
            return;
        }
        if (MenuClicked(self, slot.load))
        {
            // The loaded slot is the one the game's checkpoints write to from now on.
            global["save_name"_v] = slot.file;
            ini_save_load(slot.file);
            room_goto(global["saved_room"_v]);
            MenuClearClick(self, slot.load);
            return;
        }
    }
    if (MenuClicked(self, "button_return"_v))
    {
        MenuReopen(self);
        instance_destroy();
    }
}

GAME_EVENT(obj_gui_saveSlot_controller, Destroy, 0)
{
    MenuClose(self);
}

}  // namespace game
