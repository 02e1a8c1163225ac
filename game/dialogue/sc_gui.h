// sc_gui: the shared scripts of the dialogue layer: GUI box layout, icon scaling and the text
// font of the current language.
//
// All run with the calling instance as self.
#pragma once

#include "game/core/Game.h"

namespace game
{

// (): does nothing; GUI objects call it early in their events.
GAME_SCRIPT_DECL(gui_set)
// (v, h, x, y, w, hgt): the four edges of a w by hgt box whose anchor (x, y) sits at the box's
// "top", "mid" or "bot" and its "left", "center" or "right", written into the caller's
// _box_pos_array (left, top, right, bottom) and returned; other words write nothing.
GAME_SCRIPT_DECL(gui_get_box_pos)
// (sprite, max_w, max_h): the scale that shrinks the sprite into the box: the product of the
// shrink factors of the axes it exceeds, 1 when it fits (never enlarged).
GAME_SCRIPT_DECL(gui_icon_rescale)
// (): font_text becomes font_kr for the languages "en" and "kr", font_global for any other.
GAME_SCRIPT_DECL(gui_set_font)

}  // namespace game
