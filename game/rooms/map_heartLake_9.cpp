// The creation entries of map_heartLake_9, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Sets up a room at full shadow alpha, 1, around one magic door and three hearts that are set
// alike. Flesh walls and fish in flesh point at three targets by bare id, some of them shared.
GAME_ROOM_OVERRIDE(map_heartLake_9, 0, obj_light_manager, {"target_shadow_alpha"_v, 1},
                   {"shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_heartLake_9, 1, obj_filed_bgm, {"bgm_asset_index"_v, 132},
                   {"bgm_monsterTheme"_v, 44});
GAME_ROOM_OVERRIDE(map_heartLake_9, 2, obj_npc_fish, {"difficulty_destroy"_v, true});
GAME_ROOM_OVERRIDE(map_heartLake_9, 3, obj_npc_fish, {"difficulty_destroy"_v, true});
GAME_ROOM_OVERRIDE(map_heartLake_9, 4, obj_nightDoor, {"key_numb"_v, 2}, {"target_room"_v, 10});
// The key_numb of 3 equals the number of heart entries, 6 to 8.
GAME_ROOM_OVERRIDE(map_heartLake_9, 5, obj_magicDoor_parent, {"key_numb"_v, 3});
// Each of the three hearts names the same cutscene object, obj_cutScene_runningAlice, where
// map_heartLake_8 gives its two hearts different ones.
GAME_ROOM_OVERRIDE(map_heartLake_9, 6, obj_heart, {"protect_permanent"_v, false},
                   {"create_obj"_v, obj_cutScene_runningAlice}, {"context_id"_v, "noone"});
GAME_ROOM_OVERRIDE(map_heartLake_9, 7, obj_heart, {"protect_permanent"_v, false},
                   {"create_obj"_v, obj_cutScene_runningAlice}, {"context_id"_v, "noone"});
GAME_ROOM_OVERRIDE(map_heartLake_9, 8, obj_heart, {"protect_permanent"_v, false},
                   {"create_obj"_v, obj_cutScene_runningAlice}, {"context_id"_v, "noone"});
// Targets are shared across kinds: 112079 belongs to the fish of entry 10 and the walls of entries
// 12 and 14, while 112078 is used by this wall alone and 112077 by the fish of entry 11 alone.
// Changing 112079 therefore means changing three entries.
GAME_ROOM_OVERRIDE(map_heartLake_9, 9, obj_fleshWall, {"target_id"_v, 112078});
GAME_ROOM_OVERRIDE(map_heartLake_9, 10, obj_npc_fish_inFlesh, {"target_id"_v, 112079},
                   {"difficulty_destroy"_v, true});
GAME_ROOM_OVERRIDE(map_heartLake_9, 11, obj_npc_fish_inFlesh, {"target_id"_v, 112077},
                   {"difficulty_destroy"_v, true});
GAME_ROOM_OVERRIDE(map_heartLake_9, 12, obj_fleshWall, {"target_id"_v, 112079});
GAME_ROOM_OVERRIDE(map_heartLake_9, 13, obj_item_sack, {"item_name"_v, "obj_item_boomerang"},
                   {"item_numb"_v, 3});
GAME_ROOM_OVERRIDE(map_heartLake_9, 14, obj_fleshWall, {"target_id"_v, 112079});
GAME_ROOM_OVERRIDE(map_heartLake_9, 15, obj_npc_grassCrab, {"move_start_angle"_v, 90});
GAME_ROOM_OVERRIDE(map_heartLake_9, 16, obj_npc_grassCrab, {"move_start_angle"_v, 90});

}  // namespace game
