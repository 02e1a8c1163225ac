// The creation entries of map_heartLake_4_1, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Starts the room with a shadow alpha of 0 and sends its night door to room 54, with six thorn
// flowers set alike.
GAME_ROOM_OVERRIDE(map_heartLake_4_1, 0, obj_light_manager, {"shadow_alpha"_v, 0},
                   {"target_shadow_alpha"_v, 0});
GAME_ROOM_OVERRIDE(map_heartLake_4_1, 1, obj_filed_bgm, {"bgm_asset_index"_v, 132},
                   {"bgm_monsterTheme"_v, 100});
GAME_ROOM_OVERRIDE(map_heartLake_4_1, 2, obj_nightDoor, {"key_numb"_v, 1}, {"target_room"_v, 54});
// Entries 3 to 8 give the same bloomNumb of 0 to each flower, one entry per instance, so a change
// meant for the whole group has to be made six times.
GAME_ROOM_OVERRIDE(map_heartLake_4_1, 3, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_heartLake_4_1, 4, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_heartLake_4_1, 5, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_heartLake_4_1, 6, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_heartLake_4_1, 7, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_heartLake_4_1, 8, obj_thornFlower, {"bloomNumb"_v, 0});

}  // namespace game
