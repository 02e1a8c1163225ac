// The creation entries of map_rabbitVill_3_1, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Sets the way out to room 110, four magic doors, three lamp posts, two ghost faces and a talk
// text. The entries are independent of each other, with no instance number linking them.
GAME_ROOM_OVERRIDE(map_rabbitVill_3_1, 0, obj_nightDoor, {"key_numb"_v, 1}, {"target_room"_v, 110});
GAME_ROOM_OVERRIDE(map_rabbitVill_3_1, 1, obj_magicDoor_parent, {"key_numb"_v, 2});
GAME_ROOM_OVERRIDE(map_rabbitVill_3_1, 2, obj_magicDoor_parent, {"key_numb"_v, 3});
GAME_ROOM_OVERRIDE(map_rabbitVill_3_1, 3, obj_magicDoor_parent, {"key_numb"_v, 4});
GAME_ROOM_OVERRIDE(map_rabbitVill_3_1, 4, obj_magicDoor_parent, {"key_numb"_v, 4});
// The three lamp posts carry the same light values, in the same order, as the three lanterns of
// map_meetFriend_1_eatFriend, though the object differs. The two ghost faces after them match that
// room's as well.
GAME_ROOM_OVERRIDE(map_rabbitVill_3_1, 5, obj_rabbitHouse_lampPost_day, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.6});
GAME_ROOM_OVERRIDE(map_rabbitVill_3_1, 6, obj_rabbitHouse_lampPost_day,
                   {"light_wiggle_range"_v, 0.2}, {"max_light_strangth"_v, 0.1});
GAME_ROOM_OVERRIDE(map_rabbitVill_3_1, 7, obj_rabbitHouse_lampPost_day,
                   {"max_light_strangth"_v, 0.4}, {"light_scale"_v, 3});
GAME_ROOM_OVERRIDE(map_rabbitVill_3_1, 8, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_sour"});
GAME_ROOM_OVERRIDE(map_rabbitVill_3_1, 9, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_cry_1"});
GAME_ROOM_OVERRIDE(map_rabbitVill_3_1, 10, obj_text_selfTalk_1,
                   {"context_id"_v, "text_3_notEatFlower"});

}  // namespace game
