// The creation entries of map_meetFriend_1_eatFriend, one per placed instance that the room
// customises.
#include "game/core/Game.h"

namespace game
{

// Configures four magic doors with their own key_numb (5, 5, 2 and 3), three lanterns, two ghost
// faces and one jump to another room. The entries share no instance numbers, so each can be tuned
// without touching another.
GAME_ROOM_OVERRIDE(map_meetFriend_1_eatFriend, 0, obj_magicDoor_parent, {"key_numb"_v, 5});
GAME_ROOM_OVERRIDE(map_meetFriend_1_eatFriend, 1, obj_magicDoor_parent, {"key_numb"_v, 5});
GAME_ROOM_OVERRIDE(map_meetFriend_1_eatFriend, 2, obj_magicDoor_parent, {"key_numb"_v, 2});
GAME_ROOM_OVERRIDE(map_meetFriend_1_eatFriend, 3, obj_magicDoor_parent, {"key_numb"_v, 3});
// Each of the three lanterns sets a different pair of light values, and here light_wiggle_range is
// left out.
GAME_ROOM_OVERRIDE(map_meetFriend_1_eatFriend, 4, obj_rabbitHouse_lantern_1, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.6});
GAME_ROOM_OVERRIDE(map_meetFriend_1_eatFriend, 5, obj_rabbitHouse_lantern_1,
                   {"light_wiggle_range"_v, 0.2}, {"max_light_strangth"_v, 0.1});
GAME_ROOM_OVERRIDE(map_meetFriend_1_eatFriend, 6, obj_rabbitHouse_lantern_1,
                   {"max_light_strangth"_v, 0.4}, {"light_scale"_v, 3});
GAME_ROOM_OVERRIDE(map_meetFriend_1_eatFriend, 7, obj_npc_ghost_skel,
                   {"spr_face"_v, "spr_face_sour"});
GAME_ROOM_OVERRIDE(map_meetFriend_1_eatFriend, 8, obj_npc_ghost_skel,
                   {"spr_face"_v, "spr_face_cry_1"});
// The target is a bare room number, so it has to be kept in step with the room numbering by hand.
GAME_ROOM_OVERRIDE(map_meetFriend_1_eatFriend, 9, obj_map_jumper, {"target_room"_v, 77});

}  // namespace game
