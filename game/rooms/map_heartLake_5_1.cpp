// The creation entries of map_heartLake_5_1, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Sets up a room of three locked fish house doors, each waiting for a different item: popcorn, a
// key and an unlit torch. The night door leads to room 15, given as a bare number.
GAME_ROOM_OVERRIDE(map_heartLake_5_1, 0, obj_light_manager, {"shadow_alpha"_v, 0},
                   {"target_shadow_alpha"_v, 0});
// The monster theme is 44, as in map_heartLake_5 and the rooms after it; map_heartLake_1 to
// map_heartLake_4_1 use 100.
GAME_ROOM_OVERRIDE(map_heartLake_5_1, 1, obj_filed_bgm, {"bgm_asset_index"_v, 132},
                   {"bgm_monsterTheme"_v, 44});
// The item stands in two fields, one of them for the night, and both name popcorn; change one
// alone and the door's two settings no longer agree.
GAME_ROOM_OVERRIDE(map_heartLake_5_1, 2, obj_fishHouse_door_controller,
                   {"input_item"_v, obj_item_corn_popCorn},
                   {"input_item_night"_v, obj_item_corn_popCorn}, {"item_change_limit"_v, 4},
                   {"lock"_v, true});
GAME_ROOM_OVERRIDE(map_heartLake_5_1, 3, obj_stove, {"fire"_v, true});
GAME_ROOM_OVERRIDE(map_heartLake_5_1, 4, obj_lever, {"activate_inst_0"_v, 100083});
GAME_ROOM_OVERRIDE(map_heartLake_5_1, 5, obj_lever, {"activate_inst_0"_v, 100084});
GAME_ROOM_OVERRIDE(map_heartLake_5_1, 6, obj_fishHouse_door_controller,
                   {"input_item"_v, obj_item_key}, {"input_item_night"_v, obj_item_key},
                   {"item_change_limit"_v, 1}, {"lock"_v, true});
GAME_ROOM_OVERRIDE(map_heartLake_5_1, 7, obj_nightDoor, {"key_numb"_v, 2}, {"target_room"_v, 15});
GAME_ROOM_OVERRIDE(map_heartLake_5_1, 8, obj_text_selfTalk_1, {"context_id"_v, "text_4_bequiat"});
// The limit is 1, as for the key door of entry 6, against 4 for the popcorn door of entry 2.
GAME_ROOM_OVERRIDE(map_heartLake_5_1, 9, obj_fishHouse_door_controller,
                   {"input_item"_v, obj_item_torch_off}, {"input_item_night"_v, obj_item_torch_off},
                   {"item_change_limit"_v, 1}, {"lock"_v, true});
GAME_ROOM_OVERRIDE(map_heartLake_5_1, 10, obj_foxPolice_lamp_flesh, {"wander_range_x"_v, 400},
                   {"wander_range_y"_v, 300}, {"context_id"_v, "text_4"},
                   {"difficulty_destroy"_v, true});

}  // namespace game
