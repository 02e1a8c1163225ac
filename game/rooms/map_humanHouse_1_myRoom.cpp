// The creation entries of map_humanHouse_1_myRoom, one per placed instance that the room
// customises.
#include "game/core/Game.h"

namespace game
{

GAME_ROOM_OVERRIDE(map_humanHouse_1_myRoom, 0, obj_light_manager, {"shadow_alpha"_v, 0.4},
                   {"target_shadow_alpha"_v, 0.4});
// This candle and entry 4 share their colour and wiggle range; strength alone tells them apart,
// 0.1 here and 0.3 there.
GAME_ROOM_OVERRIDE(map_humanHouse_1_myRoom, 1, obj_humanHouse_candle_1, {"light_strangth"_v, 0.1},
                   {"light_wiggle_range"_v, 0.04}, {"light_color"_v, RoomColour{0xFF00C7FF}});
GAME_ROOM_OVERRIDE(map_humanHouse_1_myRoom, 2, obj_light_preset,
                   {"image_blend"_v, RoomColour{0xFF99A3FF}}, {"toggle_duration"_v, 1},
                   {"max_light_strangth"_v, 0.4});
// Strength and duration match entry 2 and the colour differs. The pairs come in another order, and
// each value is told by the name beside it.
GAME_ROOM_OVERRIDE(map_humanHouse_1_myRoom, 3, obj_light_preset, {"toggle_duration"_v, 1},
                   {"max_light_strangth"_v, 0.4}, {"image_blend"_v, RoomColour{0xFF82A2FF}});
GAME_ROOM_OVERRIDE(map_humanHouse_1_myRoom, 4, obj_humanHouse_candle_1, {"light_strangth"_v, 0.3},
                   {"light_wiggle_range"_v, 0.04}, {"light_color"_v, RoomColour{0xFF00C7FF}});
GAME_ROOM_OVERRIDE(map_humanHouse_1_myRoom, 5, obj_npc_ghost_skel,
                   {"spr_face"_v, "spr_face_worry"});
// The trigger is given as an instance id, 101672, not as an entry number such as the 6 of this
// line.
GAME_ROOM_OVERRIDE(map_humanHouse_1_myRoom, 6, obj_map_jumper, {"triger_inst"_v, 101672},
                   {"target_room"_v, 42});

}  // namespace game
