// The creation entries of map_deathOfFriends_3, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Sets up a room with shadow and target shadow both at 1, lit by one preset light and six lanterns
// that differ mainly in strength. It gives the same music number, 27, as map_deathOfFriends_2, and
// no entry here names a trigger.
GAME_ROOM_OVERRIDE(map_deathOfFriends_3, 0, obj_light_manager, {"shadow_alpha"_v, 1},
                   {"target_shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_deathOfFriends_3, 1, obj_filed_bgm, {"bgm_asset_index"_v, 27});
// Key number 0, where the doors of map_deathOfFriends_1 and map_deathOfFriends_2 have 1.
GAME_ROOM_OVERRIDE(map_deathOfFriends_3, 2, obj_nightDoor, {"key_numb"_v, 0},
                   {"target_room"_v, 87});
GAME_ROOM_OVERRIDE(map_deathOfFriends_3, 3, obj_npc_ghost_skel, {"anim_id"_v, "faint"});
GAME_ROOM_OVERRIDE(map_deathOfFriends_3, 4, obj_light_preset,
                   {"image_blend"_v, RoomColour{0xFFCC4528}}, {"light_wiggle_range"_v, 0.04},
                   {"toggle_duration"_v, 2}, {"max_light_strangth"_v, 0.8});
// The only lantern here that also sets its scale and wiggle; a range of 0 leaves no width for the
// light to vary in.
GAME_ROOM_OVERRIDE(map_deathOfFriends_3, 5, obj_rabbitHouse_lantern_1,
                   {"max_light_strangth"_v, 0.3}, {"light_scale"_v, 2},
                   {"light_wiggle_range"_v, 0});
GAME_ROOM_OVERRIDE(map_deathOfFriends_3, 6, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_worry"});
// The key is a phrase here, not one of the numbered text_ keys that the neighbouring rooms use.
GAME_ROOM_OVERRIDE(map_deathOfFriends_3, 7, obj_text_selfTalk_1, {"context_id"_v, "IWillTakeYou"});
GAME_ROOM_OVERRIDE(map_deathOfFriends_3, 8, obj_rabbitHouse_lantern_1,
                   {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_deathOfFriends_3, 9, obj_rabbitHouse_lantern_1,
                   {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_deathOfFriends_3, 10, obj_rabbitHouse_lantern_1,
                   {"max_light_strangth"_v, 0.3});
// Of the six lanterns, four have strength 0.3; this one has 0.5 and the next 0.4.
GAME_ROOM_OVERRIDE(map_deathOfFriends_3, 11, obj_rabbitHouse_lantern_1,
                   {"max_light_strangth"_v, 0.5});
GAME_ROOM_OVERRIDE(map_deathOfFriends_3, 12, obj_rabbitHouse_lantern_1,
                   {"max_light_strangth"_v, 0.4});

}  // namespace game
