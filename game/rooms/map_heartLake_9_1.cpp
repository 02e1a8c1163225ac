// The creation entries of map_heartLake_9_1, one per placed instance that the room customises.
#include "game/core/Game.h"
#include "game/core/RoomLinks.h"

namespace game
{

GAME_ROOM_OVERRIDE(map_heartLake_9_1, 0, obj_filed_bgm, {"bgm_asset_index"_v, 132},
                   {"bgm_monsterTheme"_v, 44});
GAME_ROOM_OVERRIDE(map_heartLake_9_1, 1, obj_light_manager, {"shadow_alpha"_v, 1},
                   {"target_shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_heartLake_9_1, 2, obj_nightDoor, {"key_numb"_v, 1}, {"target_room"_v, 51});
GAME_ROOM_OVERRIDE(map_heartLake_9_1, 3, obj_heart, {"create_obj"_v, obj_cutScene_runningAlice},
                   {"protect_permanent"_v, false}, {"context_id"_v, "noone"});
GAME_ROOM_OVERRIDE(map_heartLake_9_1, 4, obj_heart, {"protect_permanent"_v, false},
                   {"create_obj"_v, obj_cutScene_runningAlice}, {"context_id"_v, "noone"});
GAME_ROOM_OVERRIDE(map_heartLake_9_1, 5, obj_fishVill_lamp, {"light_scale"_v, 9},
                   {"max_light_strangth"_v, 0.6});
GAME_ROOM_OVERRIDE(map_heartLake_9_1, 6, obj_fishVill_lamp, {"light_scale"_v, 9},
                   {"max_light_strangth"_v, 0.9});
GAME_ROOM_OVERRIDE(map_heartLake_9_1, 7, obj_fishVill_lamp, {"light_scale"_v, 9},
                   {"max_light_strangth"_v, 0.6});
GAME_ROOM_OVERRIDE(map_heartLake_9_1, 8, obj_npc_fish, {"difficulty_destroy"_v, true});
GAME_ROOM_OVERRIDE(map_heartLake_9_1, 9, obj_npc_fish, {"difficulty_destroy"_v, true});
GAME_ROOM_OVERRIDE(map_heartLake_9_1, 10, obj_npc_fish, {"difficulty_destroy"_v, true});
GAME_ROOM_OVERRIDE(map_heartLake_9_1, 11, obj_npc_fish, {"difficulty_destroy"_v, false});
GAME_ROOM_OVERRIDE(map_heartLake_9_1, 12, obj_item_sack, {"item_name"_v, "obj_item_boomerang"},
                   {"item_numb"_v, 3});
GAME_ROOM_OVERRIDE(map_heartLake_9_1, 13, obj_npc_grassCrab, {"move_start_angle"_v, 90});
GAME_ROOM_OVERRIDE(map_heartLake_9_1, 14, obj_npc_grassCrab, {"move_start_angle"_v, 90});
GAME_ROOM_OVERRIDE(map_heartLake_9_1, 15, obj_npc_catBiter, {"patrol_range_x"_v, 900},
                   {"patrol_range_y"_v, 800});
GAME_ROOM_OVERRIDE(map_heartLake_9_1, 16, obj_npc_grassCrab, {"move_start_angle"_v, 90});
GAME_ROOM_OVERRIDE(map_heartLake_9_1, 17, obj_npc_grassCrab, {"move_start_angle"_v, 90});
GAME_ROOM_OVERRIDE(map_heartLake_9_1, 18, obj_npc_grassCrab, {"move_start_angle"_v, 90});
GAME_ROOM_OVERRIDE(map_heartLake_9_1, 19, obj_monsterSpowner,
                   {"monster_obj"_v, obj_npc_fleshMonster_small});
GAME_ROOM_OVERRIDE(map_heartLake_9_1, 20, obj_monsterSpowner,
                   {"monster_obj"_v, obj_npc_fleshMonster_small});
GAME_ROOM_OVERRIDE(map_heartLake_9_1, 21, obj_monsterSpowner,
                   {"monster_obj"_v, obj_npc_fleshMonster_small});
GAME_ROOM_OVERRIDE(map_heartLake_9_1, 22, obj_monsterSpowner,
                   {"monster_obj"_v, obj_npc_fleshMonster_small});
GAME_ROOM_OVERRIDE(map_heartLake_9_1, 23, obj_monsterSpowner,
                   {"monster_obj"_v, obj_npc_fleshMonster_small});
GAME_ROOM_OVERRIDE(map_heartLake_9_1, 24, obj_monsterSpowner,
                   {"monster_obj"_v, obj_npc_fleshMonster_small});
GAME_ROOM_OVERRIDE(map_heartLake_9_1, 25, obj_monsterSpowner,
                   {"monster_obj"_v, obj_npc_fleshMonster_small});
GAME_ROOM_OVERRIDE(map_heartLake_9_1, 26, obj_monsterSpowner,
                   {"monster_obj"_v, obj_npc_fleshMonster_small});
GAME_ROOM_OVERRIDE(map_heartLake_9_1, 27, obj_monsterSpowner,
                   {"monster_obj"_v, obj_npc_fleshMonster_small});
GAME_ROOM_OVERRIDE(map_heartLake_9_1, 28, obj_monsterSpowner,
                   {"monster_obj"_v, obj_npc_fleshMonster_small});
GAME_ROOM_OVERRIDE(map_heartLake_9_1, 29, obj_monsterSpowner,
                   {"monster_obj"_v, obj_npc_fleshMonster_small});

// Hiding cover that no entry places: patches of grass (128 x 64) along the bottom wall from beside
// the night flower on to the gate, about 480 apart (offsets from the gate). The cat biter patrols
// the room's whole height over the first three and the fish monsters wander over all; a player
// crouched in one is unseen by both, and runs on to the next while they look elsewhere.
GAME_ROOM_PLACE_NEAR(map_heartLake_9_1, grass_0, obj_grass_1, 2, -2696, 48);
GAME_ROOM_PLACE_NEAR(map_heartLake_9_1, grass_1, obj_grass_1, 2, -2152, 48);
GAME_ROOM_PLACE_NEAR(map_heartLake_9_1, grass_2, obj_grass_1, 2, -1672, 48);
GAME_ROOM_PLACE_NEAR(map_heartLake_9_1, grass_3, obj_grass_1, 2, -1192, 48);
GAME_ROOM_PLACE_NEAR(map_heartLake_9_1, grass_4, obj_grass_1, 2, -712, 48);

}  // namespace game
