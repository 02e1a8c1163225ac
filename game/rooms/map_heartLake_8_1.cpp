// The creation entries of map_heartLake_8_1, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Sets up a room at full shadow alpha, 1, lit by six lamps with scales from 5 to 16. Three hearts
// stand beside two magic doors, crabs share the room with twisters that carry an angle, and two
// fish in flesh and a flesh wall each point at a target by bare id.
GAME_ROOM_OVERRIDE(map_heartLake_8_1, 0, obj_light_manager, {"shadow_alpha"_v, 1},
                   {"target_shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_heartLake_8_1, 1, obj_filed_bgm, {"bgm_asset_index"_v, 132},
                   {"bgm_monsterTheme"_v, 44});
GAME_ROOM_OVERRIDE(map_heartLake_8_1, 2, obj_nightDoor, {"key_numb"_v, 1}, {"target_room"_v, 107});
// The three hearts (entries 3, 4 and 6) set no create_obj, unlike those of map_heartLake_8 and
// map_heartLake_9.
GAME_ROOM_OVERRIDE(map_heartLake_8_1, 3, obj_heart, {"protect_permanent"_v, false},
                   {"context_id"_v, "noone"});
GAME_ROOM_OVERRIDE(map_heartLake_8_1, 4, obj_heart, {"protect_permanent"_v, false},
                   {"context_id"_v, "noone"});
GAME_ROOM_OVERRIDE(map_heartLake_8_1, 5, obj_fishVill_lamp, {"light_scale"_v, 5});
GAME_ROOM_OVERRIDE(map_heartLake_8_1, 6, obj_heart, {"protect_permanent"_v, false},
                   {"context_id"_v, "noone"});
GAME_ROOM_OVERRIDE(map_heartLake_8_1, 7, obj_fishVill_lamp, {"light_scale"_v, 16});
GAME_ROOM_OVERRIDE(map_heartLake_8_1, 8, obj_fishVill_lamp, {"light_scale"_v, 8});
GAME_ROOM_OVERRIDE(map_heartLake_8_1, 9, obj_fishVill_lamp, {"light_scale"_v, 16});
GAME_ROOM_OVERRIDE(map_heartLake_8_1, 10, obj_fishVill_lamp, {"light_scale"_v, 8});
// Both doors have a key_numb of 3, equal to the number of heart entries in the room, so look at
// the doors again when a heart is added or removed.
GAME_ROOM_OVERRIDE(map_heartLake_8_1, 11, obj_magicDoor_parent, {"key_numb"_v, 3});
GAME_ROOM_OVERRIDE(map_heartLake_8_1, 12, obj_magicDoor_parent, {"key_numb"_v, 3});
GAME_ROOM_OVERRIDE(map_heartLake_8_1, 13, obj_npc_grassCrab, {"move_start_angle"_v, 270});
// The three twisters carry 180, 270 and 180, while both crabs start at 270.
GAME_ROOM_OVERRIDE(map_heartLake_8_1, 14, obj_grassCrab_twister, {"twist_angle"_v, 180});
GAME_ROOM_OVERRIDE(map_heartLake_8_1, 15, obj_grassCrab_twister, {"twist_angle"_v, 270});
GAME_ROOM_OVERRIDE(map_heartLake_8_1, 16, obj_npc_grassCrab, {"move_start_angle"_v, 270});
// This fish and the next share the target 108677, whereas the flesh wall of entry 19 points at
// 108679; a new id for the shared target has to be set twice.
GAME_ROOM_OVERRIDE(map_heartLake_8_1, 17, obj_npc_fish_inFlesh, {"target_id"_v, 108677},
                   {"difficulty_destroy"_v, true});
GAME_ROOM_OVERRIDE(map_heartLake_8_1, 18, obj_npc_fish_inFlesh, {"target_id"_v, 108677},
                   {"difficulty_destroy"_v, true});
GAME_ROOM_OVERRIDE(map_heartLake_8_1, 19, obj_fleshWall, {"target_id"_v, 108679});
GAME_ROOM_OVERRIDE(map_heartLake_8_1, 20, obj_grassCrab_twister, {"twist_angle"_v, 180});
GAME_ROOM_OVERRIDE(map_heartLake_8_1, 21, obj_item_sack, {"item_name"_v, "obj_item_boomerang"},
                   {"item_numb"_v, 3});
GAME_ROOM_OVERRIDE(map_heartLake_8_1, 22, obj_fishVill_lamp, {"light_scale"_v, 8});

}  // namespace game
