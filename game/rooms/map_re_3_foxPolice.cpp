// The creation entries of map_re_3_foxPolice, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Registers the starting values of twenty-two placed instances, numbered 0 to 21, of which the
// lamps are the largest group. The light manager starts with no darkness and a target of 0.7, so
// the two values differ from the first frame, unlike in rooms where both are set alike.
GAME_ROOM_OVERRIDE(map_re_3_foxPolice, 0, obj_light_manager, {"shadow_alpha"_v, 0},
                   {"target_shadow_alpha"_v, 0.7});
GAME_ROOM_OVERRIDE(map_re_3_foxPolice, 1, obj_filed_bgm, {"bgm_asset_index"_v, 27});
GAME_ROOM_OVERRIDE(map_re_3_foxPolice, 2, obj_nightDoor, {"key_numb"_v, 0}, {"target_room"_v, 9});
GAME_ROOM_OVERRIDE(map_re_3_foxPolice, 3, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.2},
                   {"light_scale"_v, 0.9});
GAME_ROOM_OVERRIDE(map_re_3_foxPolice, 4, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 0.9});
// The same strength and scale as entry 3, with a wiggle range of 0.3 added.
GAME_ROOM_OVERRIDE(map_re_3_foxPolice, 5, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.2},
                   {"light_scale"_v, 0.9}, {"light_wiggle_range"_v, 0.3});
GAME_ROOM_OVERRIDE(map_re_3_foxPolice, 6, obj_foxPolice_lamp_day, {"light_wiggle_range"_v, 0.3},
                   {"light_color"_v, RoomColour{0xFFCC3900}});
GAME_ROOM_OVERRIDE(map_re_3_foxPolice, 7, obj_foxPolice_lamp_day, {"light_wiggle_range"_v, 0.3},
                   {"light_color"_v, RoomColour{0xFFCC3900}});
GAME_ROOM_OVERRIDE(map_re_3_foxPolice, 8, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.2},
                   {"light_scale"_v, 0.9}, {"light_wiggle_range"_v, 0.3});
// Below the 0.9 that ghost::Defaults gives the family, so these two ghosts ask for a fainter look.
GAME_ROOM_OVERRIDE(map_re_3_foxPolice, 9, obj_npc_ghost_skel, {"ghost_alpha"_v, 0.7});
GAME_ROOM_OVERRIDE(map_re_3_foxPolice, 10, obj_npc_ghost_skel, {"ghost_alpha"_v, 0.7});
// Scale 3 against the 0.9 of the small lamps, at a strength of 0.3 that several of those share.
GAME_ROOM_OVERRIDE(map_re_3_foxPolice, 11, obj_foxPolice_lamp_day, {"light_scale"_v, 3},
                   {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_re_3_foxPolice, 12, obj_foxPolice_lamp_day, {"light_scale"_v, 3},
                   {"max_light_strangth"_v, 0.3});
// Only the strength is set; entry 14 has the same strength but also names a scale.
GAME_ROOM_OVERRIDE(map_re_3_foxPolice, 13, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_re_3_foxPolice, 14, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 0.9});
GAME_ROOM_OVERRIDE(map_re_3_foxPolice, 15, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_re_3_foxPolice, 16, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_re_3_foxPolice, 17, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_re_3_foxPolice, 18, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_re_3_foxPolice, 19, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_re_3_foxPolice, 20, obj_ghost_alice_screaming, {"anim_id"_v, "binding"},
                   {"chained"_v, true});
GAME_ROOM_OVERRIDE(map_re_3_foxPolice, 21, obj_map_title, {"text_key_id"_v, "FoxPoliceDepartment"});

}  // namespace game
