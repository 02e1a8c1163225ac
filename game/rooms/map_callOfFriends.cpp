// The creation entries of map_callOfFriends, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Gives eleven placed instances their own starting values: the light manager, a map jumper, five
// light presets, three ghosts and one self-talk text. Each entry joins an entry number and an
// object type to the variables it sets, and the numbers run from 0 without a gap. Shadow and
// target shadow are both 1, so they start with no gap between them.
GAME_ROOM_OVERRIDE(map_callOfFriends, 0, obj_light_manager, {"shadow_alpha"_v, 1},
                   {"target_shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_callOfFriends, 1, obj_map_jumper, {"target_room"_v, 79});
GAME_ROOM_OVERRIDE(map_callOfFriends, 2, obj_light_preset,
                   {"image_blend"_v, RoomColour{0xFFFF7400}}, {"light_wiggle_range"_v, 0.2},
                   {"toggle_duration"_v, 1}, {"max_light_strangth"_v, 1});
GAME_ROOM_OVERRIDE(map_callOfFriends, 3, obj_light_preset,
                   {"image_blend"_v, RoomColour{0xFFFF7400}}, {"light_wiggle_range"_v, 0.2},
                   {"toggle_duration"_v, 1}, {"max_light_strangth"_v, 1});
GAME_ROOM_OVERRIDE(map_callOfFriends, 4, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_worry"});
GAME_ROOM_OVERRIDE(map_callOfFriends, 5, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_worry"});
// Same colour and toggle duration as entries 2 and 3, but half their wiggle range and a fifth of
// their strength (0.2 against 1).
GAME_ROOM_OVERRIDE(map_callOfFriends, 6, obj_light_preset,
                   {"image_blend"_v, RoomColour{0xFFFF7400}}, {"light_wiggle_range"_v, 0.1},
                   {"toggle_duration"_v, 1}, {"max_light_strangth"_v, 0.2});
// Holds the same four values as entry 8 in another order; each key stands once in an entry, so no
// pair competes with another.
GAME_ROOM_OVERRIDE(map_callOfFriends, 7, obj_light_preset, {"light_wiggle_range"_v, 0.1},
                   {"toggle_duration"_v, 1}, {"max_light_strangth"_v, 0.8},
                   {"image_blend"_v, RoomColour{0xFFFF7400}});
GAME_ROOM_OVERRIDE(map_callOfFriends, 8, obj_light_preset,
                   {"image_blend"_v, RoomColour{0xFFFF7400}}, {"light_wiggle_range"_v, 0.1},
                   {"toggle_duration"_v, 1}, {"max_light_strangth"_v, 0.8});
GAME_ROOM_OVERRIDE(map_callOfFriends, 9, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_worry"});
GAME_ROOM_OVERRIDE(map_callOfFriends, 10, obj_text_selfTalk_1, {"context_id"_v, "text_2"});

}  // namespace game
