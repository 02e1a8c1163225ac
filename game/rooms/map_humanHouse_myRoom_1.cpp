// The creation entries of map_humanHouse_myRoom_1, one per placed instance that the room
// customises.
#include "game/core/Game.h"
#include "game/core/RoomLayout.h"

namespace game
{

GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_1, 0, obj_light_manager, {"shadow_alpha"_v, 1},
                   {"target_shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_1, 1, obj_humanHouse_candle_1, {"light_strangth"_v, 0.7},
                   {"light_color"_v, RoomColour{0xFF65B2FF}}, {"light_wiggle_range"_v, 0.03});
// Entry 6 repeats these three values. Entries 1 to 6 name no triger_inst; the triggers begin with
// entry 7.
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_1, 2, obj_humanHouse_candle_1, {"light_strangth"_v, 0.6},
                   {"light_wiggle_range"_v, 0.04}, {"light_color"_v, RoomColour{0xFF00C7FF}});
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_1, 3, obj_humanHouse_candle_1, {"light_strangth"_v, 1},
                   {"light_wiggle_range"_v, 0.03}, {"light_color"_v, RoomColour{0xFF47ACFF}});
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_1, 4, obj_light_preset,
                   {"image_blend"_v, RoomColour{0xFF99A3FF}}, {"light_wiggle_range"_v, 0.05},
                   {"toggle_duration"_v, 1}, {"max_light_strangth"_v, 0.7});
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_1, 5, obj_light_preset, {"light_wiggle_range"_v, 0.04},
                   {"toggle_duration"_v, 1}, {"max_light_strangth"_v, 0.5},
                   {"image_blend"_v, RoomColour{0xFF82E1FF}});
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_1, 6, obj_humanHouse_candle_1, {"light_strangth"_v, 0.6},
                   {"light_wiggle_range"_v, 0.04}, {"light_color"_v, RoomColour{0xFF00C7FF}});
// Entries 7 and 8 name 109652 and entries 9 and 10 name 109653. Each pair joins one light of each
// colour: 7 and 10 share a colour and the range 0.05, 8 and 9 the other colour and 0.1. The second
// pair is at strength 1, the first at 0.8 and 0.7.
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_1, 7, obj_light_preset, {"max_light_strangth"_v, 0.8},
                   {"toggle_duration"_v, 4}, {"light_wiggle_range"_v, 0.05},
                   {"image_blend"_v, RoomColour{0xFFFFD454}}, {"triger_inst"_v, 109652});
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_1, 8, obj_light_preset, {"light_wiggle_range"_v, 0.1},
                   {"max_light_strangth"_v, 0.7}, {"image_blend"_v, RoomColour{0xFFB2B223}},
                   {"triger_inst"_v, 109652}, {"toggle_duration"_v, 4});
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_1, 9, obj_light_preset, {"light_wiggle_range"_v, 0.1},
                   {"max_light_strangth"_v, 1}, {"image_blend"_v, RoomColour{0xFFB2B223}},
                   {"triger_inst"_v, 109653}, {"toggle_duration"_v, 4});
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_1, 10, obj_light_preset, {"max_light_strangth"_v, 1},
                   {"toggle_duration"_v, 4}, {"light_wiggle_range"_v, 0.05},
                   {"image_blend"_v, RoomColour{0xFFFFD454}}, {"triger_inst"_v, 109653});
// The layout below places this jumper by its entry number, 11, so that number has to change there
// too if the entries are renumbered.
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_1, 11, obj_map_jumper, {"triger_inst"_v, 109654},
                   {"target_room"_v, 35});
// Its place is also set below by entry number, 12. What it activates is named by instance id,
// 109634, so the two kinds of number must not be mixed.
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_1, 12, obj_trigerBox, {"activate_inst"_v, 109634});
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_1, 13, obj_gui_tuto_keyGuide, {"text_key_id"_v, "move"},
                   {"keyboard_guide_id"_v, "move"});
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_1, 14, obj_trigerBox, {"activate_inst"_v, 109635});
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_1, 15, obj_gui_tuto_keyGuide,
                   {"text_key_id"_v, "interact"}, {"keyboard_guide_id"_v, "interact"});
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_1, 16, obj_trigerBox, {"activate_inst"_v, 109636});
// The ids do not run with the entry numbers: entry 17 activates 109638 and entry 18 activates
// 109637.
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_1, 17, obj_trigerBox, {"activate_inst"_v, 109638});
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_1, 18, obj_trigerBox, {"activate_inst"_v, 109637});
// Entries 15, 19, 20 and 21 hold the same two strings, so their values do not tell the four guides
// apart; a box has to pick one by its instance id.
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_1, 19, obj_gui_tuto_keyGuide,
                   {"text_key_id"_v, "interact"}, {"keyboard_guide_id"_v, "interact"});
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_1, 20, obj_gui_tuto_keyGuide,
                   {"text_key_id"_v, "interact"}, {"keyboard_guide_id"_v, "interact"});
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_1, 21, obj_gui_tuto_keyGuide,
                   {"text_key_id"_v, "interact"}, {"keyboard_guide_id"_v, "interact"});

// The layout: the room a new game begins in; the player starts at the bottom middle, and the room
// jump stands to the right, above the player's row.
GAME_ROOM_LAYOUT(map_humanHouse_myRoom_1, kPlayRoom, 960, 760);
// The box that shows the "move" key guide stands on the spawn: the guide shows as the player
// starts, and goes once the player walks.
GAME_ROOM_LAYOUT_ENTRY(map_humanHouse_myRoom_1, 12, 928, 712);
// Against the start at 960, 760 this is 1700 - 960 = 740 to the right and 760 - 560 = 200 above,
// as y grows downwards. By the same sum the box of entry 12, at 928, 712, is 32 to the left and 48
// above.
GAME_ROOM_LAYOUT_ENTRY(map_humanHouse_myRoom_1, 11, 1700, 560);

}  // namespace game
