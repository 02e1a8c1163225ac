// sc_gui: the shared scripts of the dialogue layer: GUI box layout, icon scaling and the text
// font of the current language; the dialogue box's story text file, page drawing, voice, page
// turning and walk-away close; the letterbox bars; and the title banner.
//
// A story text file is a CSV file "text_story/<folder>/<object name>/<story key>.csv": row 0 a
// heading of at least twelve fields, row 1 the box's defaults (column 1 a voice sound's name, 2 its
// pitch, 3 the typing speed in characters per frame, 4 the text colour as 0xBBGGRR, 5 a portrait
// sprite's name), then one row per page: the page's own voice, pitch, speed, colour and sprite in
// columns 1 to 5 (empty: the default) and its text in column 0 "kr", 6 "en", 7 "ja", 8 "zh",
// 9 "es", 10 "de" and 11 "pt" (any other language reads 6). The folder is the room's first asset
// tag, or "map_all".
//
// A file that is missing, has no page or is narrower than twelve fields, a room without tags,
// and a path piece holding "/", "\" or ".." close the box at its loading with one line on the
// debug console; a number cell that holds no number counts as empty (a default cell as its
// fallback: pitch 1, speed 1, white), and a portrait sprite that names no asset is left out, each
// with one line for the box.
//
// All run with the calling instance as self (the dialogue box for the box's own scripts).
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
// (context_id, is_allMap_text): a dialogue box (obj_gui_textBox) at the caller's position on
// "Instances_gui" with that story key, folder choice and the caller's object type name; the
// caller's context_inst_id becomes the box, which is returned.
GAME_SCRIPT_DECL(gui_contextBox_create)
// (): destroys the caller's box (its context_inst_id) once the first player is 350 pixels or more
// from the caller; nothing without such a box or without a player.
GAME_SCRIPT_DECL(gui_contextBox_destroyFar)
// (context_id, is_allMap_text): the path of the box's story text file; "" (with a line on the
// debug console) when the room has no tag or a piece of the path is refused.
GAME_SCRIPT_DECL(gui_contextBox_file_get)
// (file): loads the story text file into the box's file_grid and takes the defaults of its row 1;
// returns the grid, or -1 (with a line on the debug console) for a file that is no story text.
GAME_SCRIPT_DECL(gui_contextBox_set)
// (): the black letterbox bars, sprite 311 stretched across the top and, mirrored, the bottom.
GAME_SCRIPT_DECL(gui_letterBox_draw)
// (pos): types and draws the box's current page at "top", "mid" or "bot" of the GUI; true when
// the page was whole at the start of this frame.
GAME_SCRIPT_DECL(gui_contextBox_draw)
// (sound, pitch): the voice, once for each new whole typing position, at sfx_vol x 0.5.
GAME_SCRIPT_DECL(gui_char_sound)
// (): on a press of the interaction key, the next page, or the box's end after the last.
GAME_SCRIPT_DECL(gui_contextBox_controll)
// (box_y, text): a title banner (obj_gui_titleBox_main) at the caller's position on
// "Instances_gui" showing text centred on box_y; returns it.
GAME_SCRIPT_DECL(gui_titleBox_create)
// (sprite, max_w, max_h): the scale that shrinks the sprite into the box: the product of the
// shrink factors of the axes it exceeds, 1 when it fits (never enlarged).
GAME_SCRIPT_DECL(gui_icon_rescale)
// (): font_text becomes font_kr for the languages "en" and "kr", font_global for any other.
GAME_SCRIPT_DECL(gui_set_font)

}  // namespace game
