// The creation entries of map_heartLake_2_1, one per placed instance that the room customises.
#include "game/core/Game.h"
#include "game/core/RoomLinks.h"

namespace game
{

GAME_ROOM_OVERRIDE(map_heartLake_2_1, 0, obj_light_manager, {"shadow_alpha"_v, 0.7},
                   {"target_shadow_alpha"_v, 0.7});
GAME_ROOM_OVERRIDE(map_heartLake_2_1, 1, obj_filed_bgm, {"bgm_asset_index"_v, 132},
                   {"bgm_monsterTheme"_v, 100});
GAME_ROOM_OVERRIDE(map_heartLake_2_1, 2, obj_lever, {"activate_inst_0"_v, 107156});
GAME_ROOM_OVERRIDE(map_heartLake_2_1, 3, obj_toggleDoor_v_controller, {"activate"_v, false});
GAME_ROOM_OVERRIDE(map_heartLake_2_1, 4, obj_lever, {"activate_inst_0"_v, 107160});
GAME_ROOM_OVERRIDE(map_heartLake_2_1, 5, obj_door_parent, {"lock"_v, true});
GAME_ROOM_OVERRIDE(map_heartLake_2_1, 6, obj_nightDoor, {"target_room"_v, 82}, {"key_numb"_v, 1});

// The pieces the entries leave out: the night flower that the night door asks for, in bloom
// above it (the cell beside it is the arriving player's), and the key that unlocks the locked
// door, lying below it.
GAME_ROOM_PLACE_NEAR(map_heartLake_2_1, flower, obj_nightFlower, 6, 0, -240);
GAME_ROOM_PLACE_NEAR(map_heartLake_2_1, key, obj_item_key, 5, 0, 240);

}  // namespace game
