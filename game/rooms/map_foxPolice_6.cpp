// The creation entries of map_foxPolice_6, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

GAME_ROOM_OVERRIDE(map_foxPolice_6, 0, obj_light_manager, {"shadow_alpha"_v, 1},
                   {"target_shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_foxPolice_6, 1, obj_filed_bgm, {"bgm_asset_index"_v, 131});
// key_numb is 0 here, while the other night doors in these rooms have 1. The target is a plain
// room number, so nothing in the entry ties it to a room's name.
GAME_ROOM_OVERRIDE(map_foxPolice_6, 2, obj_nightDoor, {"key_numb"_v, 0}, {"target_room"_v, 25});
GAME_ROOM_OVERRIDE(map_foxPolice_6, 3, obj_foxPolice_lamp_day, {"light_scale"_v, 3},
                   {"max_light_strangth"_v, 0.2}, {"light_color"_v, RoomColour{0xFFFFBFC5}});
// The preset takes its tint through image_blend, while the lamps around it use light_color. The
// colour value is the same, so a change of tint has to touch this entry and all four lamps.
GAME_ROOM_OVERRIDE(map_foxPolice_6, 4, obj_light_preset, {"max_light_strangth"_v, 1},
                   {"toggle_duration"_v, 4}, {"light_wiggle_range"_v, 0.1},
                   {"image_blend"_v, RoomColour{0xFFFFBFC5}});
GAME_ROOM_OVERRIDE(map_foxPolice_6, 5, obj_foxPolice_lamp_day, {"light_scale"_v, 3},
                   {"light_color"_v, RoomColour{0xFFFFBFC5}}, {"max_light_strangth"_v, 0.2});
// Only the colour is set, so this lamp does not get the 0.2 strength that the other three lamps of
// the room share.
GAME_ROOM_OVERRIDE(map_foxPolice_6, 6, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFFFBFC5}});
GAME_ROOM_OVERRIDE(map_foxPolice_6, 7, obj_foxPolice_lamp_day, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.2}, {"light_color"_v, RoomColour{0xFFFFBFC5}});
GAME_ROOM_OVERRIDE(map_foxPolice_6, 8, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_panic"},
                   {"anim_id"_v, "panic"}, {"toggle_duration"_v, 8});
// This ghost and the next are set alike, with the idle animation, the pained face and a toggle
// duration of 2, against 8 for the panicking one above.
GAME_ROOM_OVERRIDE(map_foxPolice_6, 9, obj_npc_ghost_skel, {"anim_id"_v, "idle"},
                   {"spr_face"_v, "spr_face_pain"}, {"toggle_duration"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_6, 10, obj_npc_ghost_skel, {"anim_id"_v, "idle"},
                   {"spr_face"_v, "spr_face_pain"}, {"toggle_duration"_v, 2});

}  // namespace game
