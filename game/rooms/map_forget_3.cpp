// The creation entries of map_forget_3, one per placed instance that the room customises.
#include "game/core/Game.h"
#include "game/core/RoomLinks.h"

namespace game
{

GAME_ROOM_OVERRIDE(map_forget_3, 0, obj_light_manager, {"shadow_alpha"_v, 0.7},
                   {"target_shadow_alpha"_v, 0});
GAME_ROOM_OVERRIDE(map_forget_3, 1, obj_filed_bgm, {"bgm_asset_index"_v, 113});
GAME_ROOM_OVERRIDE(map_forget_3, 2, obj_map_jumper, {"triger_inst"_v, 103782},
                   {"target_room"_v, 24});
GAME_ROOM_OVERRIDE(map_forget_3, 3, obj_npc_ghost_skel, {"anim_id"_v, "run"},
                   {"toggle_duration"_v, 1});
GAME_ROOM_OVERRIDE(map_forget_3, 4, obj_npc_ghost_skel, {"anim_id"_v, "run"},
                   {"toggle_duration"_v, 1});
GAME_ROOM_OVERRIDE(map_forget_3, 5, obj_ghost_alice_screaming, {"spr_face"_v, "spr_face_happy"},
                   {"target_obj"_v, 103790});
GAME_ROOM_OVERRIDE(map_forget_3, 6, obj_ghost_alice_screaming, {"spr_face"_v, "spr_face_happy"},
                   {"target_obj"_v, 103791});
GAME_ROOM_OVERRIDE(map_forget_3, 7, obj_npc_ghost_skel, {"anim_id"_v, "run"},
                   {"toggle_duration"_v, 1});
GAME_ROOM_OVERRIDE(map_forget_3, 8, obj_ghost_alice_screaming, {"spr_face"_v, "spr_face_happy"},
                   {"target_obj"_v, 103795});

// Not told by the room's data: the instances the chained ghosts are held to.
GAME_ROOM_LINKS_UNSPECIFIED(map_forget_3, 103790, 103791, 103795);

}  // namespace game
