// sc_simpleText: short interface texts by key from a text table, a CSV file of the game folder
// (or the save folder) with the key in column 0 and one column per language after it: 1 "kr",
// 2 "en", 3 "ja", 4 "zh", 5 "es", 6 "de", 7 "pt".
#pragma once

#include "game/core/Game.h"

namespace game
{

// (file, key): the text of the uppermost row whose key is key (row 0 when none is), in the column
// of the global language (English for any other language), as a string. It is also left in the
// caller's text_to_draw, with the caller's file_grid (the table's grid, destroyed again),
// file_grid_height, text_index and text_x_index. Each table is read once per file while the game
// runs (its texts are kept, the grid is not). A table that is missing, empty or refused by the
// reader gives the key itself (with one line on the debug console the first time), a language
// column past the table's first line the empty text.
GAME_SCRIPT_DECL(gui_simple_text_get)

}  // namespace game
