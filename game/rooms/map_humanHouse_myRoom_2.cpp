// The creation entries of map_humanHouse_myRoom_2, one per placed instance that the room
// customises.
#include "game/core/Game.h"
#include "game/core/RoomLinks.h"

namespace game
{

// Configures the room's light, music, candles, ghosts, clocks and trigger boxes as plain data:
// each entry gives the room, a running number, an object type and the name and value pairs for
// that one instance. The numbers run from 0 to 31 with no gap and no repeat. Some entries point at
// other instances by bare id, as the jumper and the trigger boxes do, so such an id has to change
// here whenever it changes in the room. The last statement ties back to the trigger boxes, naming
// two of their ids as links left unspecified.
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_2, 0, obj_light_manager, {"shadow_alpha"_v, 0.4},
                   {"target_shadow_alpha"_v, 0.4});
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_2, 1, obj_filed_bgm, {"bgm_asset_index"_v, 113});
// Differs from the candle of entry 5 only in light_strangth, 0.1 here against 0.3 there. Both keep
// a wiggle range of 0.04, which is 40 percent of this candle's strength but only about 13 percent
// of the other's.
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_2, 2, obj_humanHouse_candle_1, {"light_strangth"_v, 0.1},
                   {"light_wiggle_range"_v, 0.04}, {"light_color"_v, RoomColour{0xFF00C7FF}});
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_2, 3, obj_light_preset,
                   {"image_blend"_v, RoomColour{0xFF99A3FF}}, {"toggle_duration"_v, 1},
                   {"max_light_strangth"_v, 0.4});
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_2, 4, obj_light_preset, {"toggle_duration"_v, 1},
                   {"max_light_strangth"_v, 0.4}, {"image_blend"_v, RoomColour{0xFF82A2FF}});
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_2, 5, obj_humanHouse_candle_1, {"light_strangth"_v, 0.3},
                   {"light_wiggle_range"_v, 0.04}, {"light_color"_v, RoomColour{0xFF00C7FF}});
// The two numbers are of different kinds: triger_inst holds an instance id, target_room a room
// number.
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_2, 6, obj_map_jumper, {"triger_inst"_v, 108788},
                   {"target_room"_v, 59});
// The face is given as a string, not as an identifier, so a misspelt name still compiles.
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_2, 7, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_sour"});
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_2, 8, obj_npc_ghost_skel,
                   {"spr_face"_v, "spr_face_cry_1"});
// The offsets cannot be worked out from the entry number: entries 9 to 12 hold the number less 7
// (9 gives 2), while entries 13 to 18 hold the number less 6 (13 gives 7), because 6 is skipped.
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_2, 9, obj_humanHouse_clock, {"time_add"_v, 2});
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_2, 10, obj_humanHouse_clock, {"time_add"_v, 3});
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_2, 11, obj_humanHouse_clock, {"time_add"_v, 4});
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_2, 12, obj_humanHouse_clock, {"time_add"_v, 5});
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_2, 13, obj_humanHouse_clock, {"time_add"_v, 7});
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_2, 14, obj_humanHouse_clock, {"time_add"_v, 8});
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_2, 15, obj_humanHouse_clock, {"time_add"_v, 9});
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_2, 16, obj_humanHouse_clock, {"time_add"_v, 10});
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_2, 17, obj_humanHouse_clock, {"time_add"_v, 11});
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_2, 18, obj_humanHouse_clock, {"time_add"_v, 12});
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_2, 19, obj_shadowAdd, {"target_shadow_alpha_add"_v, 1});
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_2, 20, obj_trigerBox, {"activate_inst"_v, 108830});
// This id and the next also stand in the unspecified links at the end, so the two places must be
// kept in step; 108830 above is not listed there.
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_2, 21, obj_trigerBox, {"activate_inst"_v, 108831});
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_2, 22, obj_trigerBox, {"activate_inst"_v, 108832});
// Entries 23, 24, 25 and 31 carry identical settings, so a change to the look of one has to be
// repeated in the other three.
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_2, 23, obj_light_preset,
                   {"image_blend"_v, RoomColour{0xFFFF693F}}, {"toggle_duration"_v, 2},
                   {"max_light_strangth"_v, 0.9}, {"light_wiggle_range"_v, 0.2});
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_2, 24, obj_light_preset,
                   {"image_blend"_v, RoomColour{0xFFFF693F}}, {"toggle_duration"_v, 2},
                   {"max_light_strangth"_v, 0.9}, {"light_wiggle_range"_v, 0.2});
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_2, 25, obj_light_preset,
                   {"image_blend"_v, RoomColour{0xFFFF693F}}, {"toggle_duration"_v, 2},
                   {"max_light_strangth"_v, 0.9}, {"light_wiggle_range"_v, 0.2});
// The last four clocks run 14, 13, 16, 15 and not in rising order; with them the fourteen clocks
// hold fourteen different offsets.
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_2, 26, obj_humanHouse_clock, {"time_add"_v, 14});
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_2, 27, obj_humanHouse_clock, {"time_add"_v, 13});
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_2, 28, obj_humanHouse_clock, {"time_add"_v, 16});
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_2, 29, obj_humanHouse_clock, {"time_add"_v, 15});
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_2, 30, obj_text_selfTalk_1,
                   {"context_id"_v, "text_parentsTalk"});
GAME_ROOM_OVERRIDE(map_humanHouse_myRoom_2, 31, obj_light_preset,
                   {"image_blend"_v, RoomColour{0xFFFF693F}}, {"toggle_duration"_v, 2},
                   {"max_light_strangth"_v, 0.9}, {"light_wiggle_range"_v, 0.2});

// Not told by the room's data: what two of the trigger boxes show.
GAME_ROOM_LINKS_UNSPECIFIED(map_humanHouse_myRoom_2, 108831, 108832);

}  // namespace game
