// The creation entries of map_heartLake_9_2, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// The start and the target are both 1, so the two agree from creation; changing one alone would
// set them apart.
GAME_ROOM_OVERRIDE(map_heartLake_9_2, 0, obj_light_manager, {"shadow_alpha"_v, 1},
                   {"target_shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_heartLake_9_2, 1, obj_filed_bgm, {"bgm_asset_index"_v, 132},
                   {"bgm_monsterTheme"_v, 44});
// Nine hearts, entries 2 to 5 and 7 to 11, carry these same two values, so a change meant for all
// of them has to be made in nine places.
GAME_ROOM_OVERRIDE(map_heartLake_9_2, 2, obj_heart, {"create_obj"_v, obj_cutScene_screamingAlice_3},
                   {"protect_permanent"_v, false});
GAME_ROOM_OVERRIDE(map_heartLake_9_2, 3, obj_heart, {"create_obj"_v, obj_cutScene_screamingAlice_3},
                   {"protect_permanent"_v, false});
GAME_ROOM_OVERRIDE(map_heartLake_9_2, 4, obj_heart, {"create_obj"_v, obj_cutScene_screamingAlice_3},
                   {"protect_permanent"_v, false});
GAME_ROOM_OVERRIDE(map_heartLake_9_2, 5, obj_heart, {"create_obj"_v, obj_cutScene_screamingAlice_3},
                   {"protect_permanent"_v, false});
// The door holds number 6 in the middle of the hearts, so the hearts are not one unbroken run of
// numbers. Its target is a bare room number, 78, which has to be kept in step by hand if rooms are
// renumbered.
GAME_ROOM_OVERRIDE(map_heartLake_9_2, 6, obj_nightDoor, {"key_numb"_v, 1}, {"target_room"_v, 78});
GAME_ROOM_OVERRIDE(map_heartLake_9_2, 7, obj_heart, {"create_obj"_v, obj_cutScene_screamingAlice_3},
                   {"protect_permanent"_v, false});
GAME_ROOM_OVERRIDE(map_heartLake_9_2, 8, obj_heart, {"create_obj"_v, obj_cutScene_screamingAlice_3},
                   {"protect_permanent"_v, false});
GAME_ROOM_OVERRIDE(map_heartLake_9_2, 9, obj_heart, {"create_obj"_v, obj_cutScene_screamingAlice_3},
                   {"protect_permanent"_v, false});
GAME_ROOM_OVERRIDE(map_heartLake_9_2, 10, obj_heart,
                   {"create_obj"_v, obj_cutScene_screamingAlice_3}, {"protect_permanent"_v, false});
GAME_ROOM_OVERRIDE(map_heartLake_9_2, 11, obj_heart,
                   {"create_obj"_v, obj_cutScene_screamingAlice_3}, {"protect_permanent"_v, false});

}  // namespace game
