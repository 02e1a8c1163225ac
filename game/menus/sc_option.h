// sc_option: the options file, the save slots and the key-label table of the key-binding screens.
//
// The options file "option" (section "option") holds the two volumes, the language, the
// fullscreen state and the eight rebindable keys; a save slot ("save_1" to "save_3") holds the
// inventory (section "inven") and the progress (section "state"). Both live in the save folder.
//
// All run with the caller as self and read and write the globals of the game manager.
#pragma once

#include "game/core/Game.h"

namespace game
{

// The key code of Escape: it closes a menu screen, and during play it opens the in-game menu.
constexpr int kEscapeKey = 27;

// The save_name of a game that no save slot holds: a new game begun where the slot in use holds a
// saved game already, until the player chooses a slot on the save slot screen. Its checkpoints
// and its death write no file, so that the saved game stays where Load Game finds it.
inline constexpr const char* kNoSlot = "";

// Whether the save slot file `slot` holds a saved game (a room to resume).
bool SlotHoldsGame(const Value& slot);

// Sets the default key codes of all ten actions (the two mouse buttons among them), as a new game
// and the reset button of the key binding screen give them.
void SetDefaultKeys();
// Sets the labels input_up_name to input_getItem_name of the eight keyboard bindings from the
// key codes they hold (keyBoard_grid_get_name).
void SetKeyLabels();

// (): makes the global vk_key_name_grid, 2 wide and 44 high: a key label in column 0 and its key
// code in column 1.
GAME_SCRIPT_DECL(create_keyBoard_grid)
// (): reads the options file into bgm_vol, sfx_vol, language, the fullscreen state and the eight
// bindings input_up to input_getItem. A missing key, and a value out of range or of the wrong
// kind (a volume outside 0..1, a language not of the seven, a key code that is no whole
// number from 1 to 255), gives the default: 1, the current language, 1 and the default key.
GAME_SCRIPT_DECL(ini_option_load)
// (file name): writes the inventory (inven_max slots of item_list) and the progress (the name of
// saved_room, jump_level, playTime, difficulty) into that save file; with kNoSlot, nothing.
GAME_SCRIPT_DECL(ini_save_write)
// (file name): writes only the inventory section of that save file; the rest stays as it was.
// With kNoSlot, nothing.
GAME_SCRIPT_DECL(ini_save_write_invenOnly)
// (file name): reads that save file back: saved_room (a room by name, map_humanHouse_myRoom_1
// when the file names none or no room), jump_level, playTime, difficulty (kept when the file
// holds none of the five), inven_max and the first inven_max slots of
// item_list, each a new map; the row grows where it is shorter. A slot name that is no item's
// (IsItemName: another object type's, a sprite's, no asset's) is read as a free slot, with a line
// on the console.
GAME_SCRIPT_DECL(ini_save_load)
// (): writes the options file from the globals: both volumes, the language, the window's actual
// fullscreen state and the eight key codes.
GAME_SCRIPT_DECL(ini_option_write)
// (file name): deletes the sections "inven" and "state" of that save file where it has them.
GAME_SCRIPT_DECL(ini_save_reset)
// (name of a key-code global, name of a label global): when a key went down in this step and
// keyboard_lastkey is a key of vk_key_name_grid, sets the two globals to its code and label and
// returns the label; otherwise "noone", changing nothing.
GAME_SCRIPT_DECL(check_keyBoard_grid)
// (): SetDefaultKeys, then SetKeyLabels.
GAME_SCRIPT_DECL(keyBoard_reset_key)
// (key code): the label of the first row of vk_key_name_grid with that code, or "noone".
GAME_SCRIPT_DECL(keyBoard_grid_get_name)

}  // namespace game
