// The creation entries of map_heartLake_7_1, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Starts a room with a shadow alpha of 0, four spots of self talk, two signs that are already
// active, a lever and three lamps. The music is entry 0 and the light manager entry 1, the reverse
// of map_heartLake_1, so an entry number says nothing about the kind of object.
GAME_ROOM_OVERRIDE(map_heartLake_7_1, 0, obj_filed_bgm, {"bgm_asset_index"_v, 132},
                   {"bgm_monsterTheme"_v, 44});
GAME_ROOM_OVERRIDE(map_heartLake_7_1, 1, obj_light_manager, {"shadow_alpha"_v, 0},
                   {"target_shadow_alpha"_v, 0});
GAME_ROOM_OVERRIDE(map_heartLake_7_1, 2, obj_nightDoor, {"key_numb"_v, 1}, {"target_room"_v, 104});
// Entries 3 and 5 share the context id text_2, so a change to that text reaches both.
GAME_ROOM_OVERRIDE(map_heartLake_7_1, 3, obj_text_selfTalk_1, {"context_id"_v, "text_2"});
GAME_ROOM_OVERRIDE(map_heartLake_7_1, 4, obj_text_selfTalk_1, {"context_id"_v, "text_3"});
GAME_ROOM_OVERRIDE(map_heartLake_7_1, 5, obj_text_selfTalk_1, {"context_id"_v, "text_2"});
GAME_ROOM_OVERRIDE(map_heartLake_7_1, 6, obj_text_selfTalk_1, {"context_id"_v, "text_1"});
GAME_ROOM_OVERRIDE(map_heartLake_7_1, 7, obj_toggleSign, {"activate"_v, true});
GAME_ROOM_OVERRIDE(map_heartLake_7_1, 8, obj_toggleSign, {"activate"_v, true});
GAME_ROOM_OVERRIDE(map_heartLake_7_1, 9, obj_lever, {"activate_inst_0"_v, 105411},
                   {"activate_inst_1"_v, 105412});
GAME_ROOM_OVERRIDE(map_heartLake_7_1, 10, obj_fishVill_lamp, {"light_scale"_v, 9},
                   {"max_light_strangth"_v, 0.6});
// The lamp between the other two is stronger, 0.9 against 0.6, at the same scale of 9.
GAME_ROOM_OVERRIDE(map_heartLake_7_1, 11, obj_fishVill_lamp, {"light_scale"_v, 9},
                   {"max_light_strangth"_v, 0.9});
GAME_ROOM_OVERRIDE(map_heartLake_7_1, 12, obj_fishVill_lamp, {"light_scale"_v, 9},
                   {"max_light_strangth"_v, 0.6});

}  // namespace game
