// The creation entries of map_humanHouse_loby_1, one per placed instance that the room customises.
#include "game/core/Game.h"
#include "game/core/RoomLayout.h"

namespace game
{

GAME_ROOM_OVERRIDE(map_humanHouse_loby_1, 0, obj_light_manager, {"shadow_alpha"_v, 1},
                   {"target_shadow_alpha"_v, 1});
// Entries 1 to 9 name the instance 104013 and entries 10 to 16 name 104014, so these lights fall
// into two groups by trigger. Entry 33 names a third id, 104017, and the other lights name none. A
// light moved to another group needs its triger_inst changed, not its place in this list.
GAME_ROOM_OVERRIDE(map_humanHouse_loby_1, 1, obj_light_preset, {"triger_inst"_v, 104013});
// Entries 1, 2, 8 and 9 give a trigger and nothing else, so no strength, colour or duration is set
// for them here.
GAME_ROOM_OVERRIDE(map_humanHouse_loby_1, 2, obj_light_preset, {"triger_inst"_v, 104013});
// The one preset of the first group with more than a trigger; its colour is the one that candles 4
// to 7 use too.
GAME_ROOM_OVERRIDE(map_humanHouse_loby_1, 3, obj_light_preset, {"max_light_strangth"_v, 1},
                   {"toggle_duration"_v, 4}, {"triger_inst"_v, 104013},
                   {"light_wiggle_range"_v, 0.1}, {"image_blend"_v, RoomColour{0xFFA5FF00}});
GAME_ROOM_OVERRIDE(map_humanHouse_loby_1, 4, obj_humanHouse_candle_1, {"light_strangth"_v, 1},
                   {"triger_inst"_v, 104013}, {"light_color"_v, RoomColour{0xFFA5FF00}});
GAME_ROOM_OVERRIDE(map_humanHouse_loby_1, 5, obj_humanHouse_candle_1, {"light_strangth"_v, 0.4},
                   {"triger_inst"_v, 104013}, {"light_color"_v, RoomColour{0xFFA5FF00}});
GAME_ROOM_OVERRIDE(map_humanHouse_loby_1, 6, obj_humanHouse_candle_1, {"light_strangth"_v, 0.6},
                   {"triger_inst"_v, 104013}, {"light_color"_v, RoomColour{0xFFA5FF00}});
// The only candle of the first group with a wiggle range set here; 4, 5 and 6 leave it out.
GAME_ROOM_OVERRIDE(map_humanHouse_loby_1, 7, obj_humanHouse_candle_1, {"light_strangth"_v, 1},
                   {"light_wiggle_range"_v, 0.02}, {"triger_inst"_v, 104013},
                   {"light_color"_v, RoomColour{0xFFA5FF00}});
GAME_ROOM_OVERRIDE(map_humanHouse_loby_1, 8, obj_light_preset, {"triger_inst"_v, 104013});
GAME_ROOM_OVERRIDE(map_humanHouse_loby_1, 9, obj_light_preset, {"triger_inst"_v, 104013});
// Entry 16 repeats these five values. Entry 11, between them, has the same trigger, duration and
// range with another colour and a strength of 1.
GAME_ROOM_OVERRIDE(map_humanHouse_loby_1, 10, obj_light_preset, {"max_light_strangth"_v, 0.7},
                   {"toggle_duration"_v, 4}, {"triger_inst"_v, 104014},
                   {"light_wiggle_range"_v, 0.1}, {"image_blend"_v, RoomColour{0xFF00D4FF}});
GAME_ROOM_OVERRIDE(map_humanHouse_loby_1, 11, obj_light_preset, {"max_light_strangth"_v, 1},
                   {"toggle_duration"_v, 4}, {"triger_inst"_v, 104014},
                   {"light_wiggle_range"_v, 0.1}, {"image_blend"_v, RoomColour{0xFFFF003B}});
GAME_ROOM_OVERRIDE(map_humanHouse_loby_1, 12, obj_humanHouse_candle_1, {"light_strangth"_v, 1},
                   {"triger_inst"_v, 104014}, {"light_color"_v, RoomColour{0xFFA5FF00}});
// Entry 13 alone of candles 12 to 15 sets a range, 0.2, ten times the 0.02 of entry 7.
GAME_ROOM_OVERRIDE(map_humanHouse_loby_1, 13, obj_humanHouse_candle_1, {"light_strangth"_v, 0.5},
                   {"triger_inst"_v, 104014}, {"light_color"_v, RoomColour{0xFFA5FF00}},
                   {"light_wiggle_range"_v, 0.2});
GAME_ROOM_OVERRIDE(map_humanHouse_loby_1, 14, obj_humanHouse_candle_1, {"light_strangth"_v, 0.9},
                   {"triger_inst"_v, 104014}, {"light_color"_v, RoomColour{0xFFA5FF00}});
GAME_ROOM_OVERRIDE(map_humanHouse_loby_1, 15, obj_humanHouse_candle_1, {"light_strangth"_v, 1},
                   {"triger_inst"_v, 104014}, {"light_color"_v, RoomColour{0xFFA5FF00}});
GAME_ROOM_OVERRIDE(map_humanHouse_loby_1, 16, obj_light_preset, {"max_light_strangth"_v, 0.7},
                   {"toggle_duration"_v, 4}, {"triger_inst"_v, 104014},
                   {"light_wiggle_range"_v, 0.1}, {"image_blend"_v, RoomColour{0xFF00D4FF}});
GAME_ROOM_OVERRIDE(map_humanHouse_loby_1, 17, obj_text_selfTalk_1, {"context_id"_v, "text_2"});
// key_numb is 2 here and in map_humanHouse_loby_skull, and 1 for the night doors of the heartLake
// rooms and map_humanHouse_6_loby_firstKill.
GAME_ROOM_OVERRIDE(map_humanHouse_loby_1, 18, obj_nightDoor, {"key_numb"_v, 2},
                   {"target_room"_v, 101});
// Entries 19 and 20 name no trigger and differ in the range alone: 0.21 here, 0.02 in the next.
GAME_ROOM_OVERRIDE(map_humanHouse_loby_1, 19, obj_humanHouse_candle_1, {"light_strangth"_v, 0.6},
                   {"light_wiggle_range"_v, 0.21}, {"light_color"_v, RoomColour{0xFFDFFF14}});
GAME_ROOM_OVERRIDE(map_humanHouse_loby_1, 20, obj_humanHouse_candle_1, {"light_strangth"_v, 0.6},
                   {"light_wiggle_range"_v, 0.02}, {"light_color"_v, RoomColour{0xFFDFFF14}});
GAME_ROOM_OVERRIDE(map_humanHouse_loby_1, 21, obj_light_preset, {"light_wiggle_range"_v, 0.04},
                   {"image_blend"_v, RoomColour{0xFFFFFFB5}}, {"toggle_duration"_v, 4},
                   {"max_light_strangth"_v, 0.9});
GAME_ROOM_OVERRIDE(map_humanHouse_loby_1, 22, obj_light_preset, {"light_wiggle_range"_v, 0.04},
                   {"image_blend"_v, RoomColour{0xFFFFFFB5}}, {"toggle_duration"_v, 4},
                   {"max_light_strangth"_v, 0.4});
GAME_ROOM_OVERRIDE(map_humanHouse_loby_1, 23, obj_light_preset, {"light_wiggle_range"_v, 0.04},
                   {"image_blend"_v, RoomColour{0xFFFFFFB5}}, {"toggle_duration"_v, 4},
                   {"max_light_strangth"_v, 0.6});
GAME_ROOM_OVERRIDE(map_humanHouse_loby_1, 24, obj_light_preset, {"max_light_strangth"_v, 0.6},
                   {"toggle_duration"_v, 4}, {"image_blend"_v, RoomColour{0xFFE5D0CE}});
GAME_ROOM_OVERRIDE(map_humanHouse_loby_1, 25, obj_door_parent, {"lock"_v, true});
// The box names what it activates by instance id, 103992, so the target cannot be read off the
// entry numbers, and a new id for the target has to be copied here.
GAME_ROOM_OVERRIDE(map_humanHouse_loby_1, 26, obj_trigerBox, {"activate_inst"_v, 103992});
GAME_ROOM_OVERRIDE(map_humanHouse_loby_1, 27, obj_gui_tuto_keyGuide, {"text_key_id"_v, "item_get"},
                   {"keyboard_guide_id"_v, "interact"});
GAME_ROOM_OVERRIDE(map_humanHouse_loby_1, 28, obj_trigerBox, {"activate_inst"_v, 103993});
GAME_ROOM_OVERRIDE(map_humanHouse_loby_1, 29, obj_gui_tuto_keyGuide,
                   {"text_key_id"_v, "item_throw"}, {"keyboard_guide_id"_v, "mouse_leftClick"});
GAME_ROOM_OVERRIDE(map_humanHouse_loby_1, 30, obj_door_parent, {"lock"_v, true});
GAME_ROOM_OVERRIDE(map_humanHouse_loby_1, 31, obj_light_preset,
                   {"image_blend"_v, RoomColour{0xFFFFFFB5}}, {"toggle_duration"_v, 4},
                   {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_humanHouse_loby_1, 32, obj_light_preset, {"max_light_strangth"_v, 0.4},
                   {"toggle_duration"_v, 4}, {"image_blend"_v, RoomColour{0xFFE5D0CE}});
// Trigger 104017 sets this light apart from entries 10 and 16, whose colour, range and duration it
// shares; its strength is 0.6 against their 0.7.
GAME_ROOM_OVERRIDE(map_humanHouse_loby_1, 33, obj_light_preset, {"max_light_strangth"_v, 0.6},
                   {"toggle_duration"_v, 4}, {"triger_inst"_v, 104017},
                   {"light_wiggle_range"_v, 0.1}, {"image_blend"_v, RoomColour{0xFF00D4FF}});
GAME_ROOM_OVERRIDE(map_humanHouse_loby_1, 34, obj_npc_ghost_skel,
                   {"spr_face"_v, "spr_face_glitch"});
GAME_ROOM_OVERRIDE(map_humanHouse_loby_1, 35, obj_text_selfTalk_1, {"context_id"_v, "thePlan"});
GAME_ROOM_OVERRIDE(map_humanHouse_loby_1, 36, obj_light_preset, {"light_wiggle_range"_v, 0.04},
                   {"image_blend"_v, RoomColour{0xFFFFFFB5}}, {"toggle_duration"_v, 4},
                   {"max_light_strangth"_v, 0.4});

// The layout: the start menu, over the lobby, with the cursor.
GAME_ROOM_LAYOUT(map_humanHouse_loby_1, kMenuRoom, 0, 0);
// The menu is placed at 0, 0 under a name of its own, start_menu, and not by an entry number. The
// braces after the macro are the body of this placement; being empty, they add no settings.
GAME_ROOM_LAYOUT_PLACE(map_humanHouse_loby_1, start_menu, obj_gui_start_menu_controller, 0, 0,
                       "Instances_gui")
{}

}  // namespace game
