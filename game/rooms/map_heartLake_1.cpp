// The creation entries of map_heartLake_1, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Sets the starting fields of seventeen placed instances, numbered 0 to 16 without a gap. The
// light manager gets 1 for both its shadow alpha and its target, so the two agree at the start.
// Trigger boxes, the lever and the night door refer to instances and to a room by bare numbers,
// which have to follow when that numbering changes.
GAME_ROOM_OVERRIDE(map_heartLake_1, 0, obj_light_manager, {"shadow_alpha"_v, 1},
                   {"target_shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_heartLake_1, 1, obj_filed_bgm, {"bgm_asset_index"_v, 132},
                   {"bgm_monsterTheme"_v, 100});
GAME_ROOM_OVERRIDE(map_heartLake_1, 2, obj_nightDoor, {"key_numb"_v, 1}, {"target_room"_v, 37});
// The three amounts of entries 3 to 5 sum to -0.4 - 0.3 - 0.3 = -1, the exact opposite of the
// target of 1 in entry 0; changing one alone breaks that match.
GAME_ROOM_OVERRIDE(map_heartLake_1, 3, obj_shadowAdd, {"target_shadow_alpha_add"_v, -0.4});
GAME_ROOM_OVERRIDE(map_heartLake_1, 4, obj_shadowAdd, {"target_shadow_alpha_add"_v, -0.3});
GAME_ROOM_OVERRIDE(map_heartLake_1, 5, obj_shadowAdd, {"target_shadow_alpha_add"_v, -0.3});
GAME_ROOM_OVERRIDE(map_heartLake_1, 6, obj_trigerBox, {"activate_inst"_v, 110410});
GAME_ROOM_OVERRIDE(map_heartLake_1, 7, obj_trigerBox, {"activate_inst"_v, 110409});
GAME_ROOM_OVERRIDE(map_heartLake_1, 8, obj_trigerBox, {"activate_inst"_v, 110408});
GAME_ROOM_OVERRIDE(map_heartLake_1, 9, obj_toggleFlower, {"shadow_alpha_add"_v, 1});
GAME_ROOM_OVERRIDE(map_heartLake_1, 10, obj_door_parent, {"lock"_v, true});
GAME_ROOM_OVERRIDE(map_heartLake_1, 11, obj_lever, {"activate_inst_0"_v, 110416});
GAME_ROOM_OVERRIDE(map_heartLake_1, 12, obj_text_selfTalk_1, {"context_id"_v, "doNotTouch"});
// The lamps of entries 13 to 15 differ in light_scale alone: 2, 4, 2.
GAME_ROOM_OVERRIDE(map_heartLake_1, 13, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.6},
                   {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_heartLake_1, 14, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.6},
                   {"light_scale"_v, 4});
GAME_ROOM_OVERRIDE(map_heartLake_1, 15, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.6},
                   {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_heartLake_1, 16, obj_map_title, {"text_key_id"_v, "TheHeartLake"});

}  // namespace game
