// The creation entries of map_deathOfFriends_1, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Sets up a room whose shadow value starts at 0.7 with a target of 0, so the two differ from the
// start. The other entries give ghosts a face or an animation, point one door at its target room,
// and hand four texts their keys.
GAME_ROOM_OVERRIDE(map_deathOfFriends_1, 0, obj_light_manager, {"shadow_alpha"_v, 0.7},
                   {"target_shadow_alpha"_v, 0});
GAME_ROOM_OVERRIDE(map_deathOfFriends_1, 1, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_worry"});
GAME_ROOM_OVERRIDE(map_deathOfFriends_1, 2, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_worry"});
GAME_ROOM_OVERRIDE(map_deathOfFriends_1, 3, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_worry"});
GAME_ROOM_OVERRIDE(map_deathOfFriends_1, 4, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_happy"});
// The door gets a key number of 1 and names its target room by number, so a renumbering of the
// rooms has to reach this value too.
GAME_ROOM_OVERRIDE(map_deathOfFriends_1, 5, obj_nightDoor, {"key_numb"_v, 1},
                   {"target_room"_v, 102});
GAME_ROOM_OVERRIDE(map_deathOfFriends_1, 6, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_worry"});
GAME_ROOM_OVERRIDE(map_deathOfFriends_1, 7, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_happy"});
// The one ghost here that gets an animation; the entry sets no face for it.
GAME_ROOM_OVERRIDE(map_deathOfFriends_1, 8, obj_npc_ghost_skel, {"anim_id"_v, "run"});
GAME_ROOM_OVERRIDE(map_deathOfFriends_1, 9, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_cry_1"});
GAME_ROOM_OVERRIDE(map_deathOfFriends_1, 10, obj_text_selfTalk_1, {"context_id"_v, "text_2"});
GAME_ROOM_OVERRIDE(map_deathOfFriends_1, 11, obj_text_selfTalk_1, {"context_id"_v, "text_3"});
GAME_ROOM_OVERRIDE(map_deathOfFriends_1, 12, obj_text_selfTalk_1, {"context_id"_v, "text_4"});
GAME_ROOM_OVERRIDE(map_deathOfFriends_1, 13, obj_text_selfTalk_1, {"context_id"_v, "text_5"});

}  // namespace game
