// The creation entries of map_heartLake_6_1, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Sets up a room of two locked doors, six grass crabs and five fish entries' worth of neighbours
// around a trade: one fish gives the key that the second door takes. The crabs share a start speed
// and differ in their start angle. Levers name the instances they act on by bare id.
GAME_ROOM_OVERRIDE(map_heartLake_6_1, 0, obj_light_manager, {"shadow_alpha"_v, 0},
                   {"target_shadow_alpha"_v, 0});
GAME_ROOM_OVERRIDE(map_heartLake_6_1, 1, obj_filed_bgm, {"bgm_asset_index"_v, 132},
                   {"bgm_monsterTheme"_v, 44});
GAME_ROOM_OVERRIDE(map_heartLake_6_1, 2, obj_lever, {"activate_inst_0"_v, 101855});
GAME_ROOM_OVERRIDE(map_heartLake_6_1, 3, obj_lever, {"activate_inst_0"_v, 101856});
GAME_ROOM_OVERRIDE(map_heartLake_6_1, 4, obj_stove, {"fire"_v, true});
// Both door controllers of the room set door_obj_name, a quoted object name, which the controllers
// of map_heartLake_5_1 leave unset. A renamed door object has to be changed in both strings by
// hand.
GAME_ROOM_OVERRIDE(map_heartLake_6_1, 5, obj_fishHouse_door_controller, {"item_change_limit"_v, 4},
                   {"input_item_night"_v, obj_item_corn_popCorn},
                   {"door_obj_name"_v, "obj_rabbitHouse_door"}, {"lock"_v, true},
                   {"input_item"_v, obj_item_corn_popCorn});
// Among the six crabs, entries 6 and 9 start at 90 and entries 7 and 8 at 270, which is the
// opposite direction.
GAME_ROOM_OVERRIDE(map_heartLake_6_1, 6, obj_npc_grassCrab, {"move_start_speed"_v, 12},
                   {"move_start_angle"_v, 90});
GAME_ROOM_OVERRIDE(map_heartLake_6_1, 7, obj_npc_grassCrab, {"move_start_angle"_v, 270},
                   {"move_start_speed"_v, 12});
GAME_ROOM_OVERRIDE(map_heartLake_6_1, 8, obj_npc_grassCrab, {"move_start_angle"_v, 270},
                   {"move_start_speed"_v, 12});
GAME_ROOM_OVERRIDE(map_heartLake_6_1, 9, obj_npc_grassCrab, {"move_start_speed"_v, 12},
                   {"move_start_angle"_v, 90});
// This crab and the next set only the speed of 12, so their start angle is left to the object.
GAME_ROOM_OVERRIDE(map_heartLake_6_1, 10, obj_npc_grassCrab, {"move_start_speed"_v, 12});
GAME_ROOM_OVERRIDE(map_heartLake_6_1, 11, obj_npc_grassCrab, {"move_start_speed"_v, 12});
GAME_ROOM_OVERRIDE(map_heartLake_6_1, 12, obj_lever, {"activate_inst_0"_v, 101869});
// The key is what the fish of entry 16 returns for earthworms, and both entries have a limit of 4;
// weigh a change to one against the other.
GAME_ROOM_OVERRIDE(map_heartLake_6_1, 13, obj_fishHouse_door_controller, {"item_change_limit"_v, 4},
                   {"input_item_night"_v, obj_item_key},
                   {"door_obj_name"_v, "obj_rabbitHouse_door"}, {"lock"_v, true},
                   {"input_item"_v, obj_item_key});
GAME_ROOM_OVERRIDE(map_heartLake_6_1, 14, obj_fishVill_lamp, {"light_scale"_v, 9});
GAME_ROOM_OVERRIDE(map_heartLake_6_1, 15, obj_npc_fish, {"wander_range_y"_v, 100},
                   {"wander_range_x"_v, 300});
// The trading fish sets no wander range, while the fish of entries 15, 18 and 19 have 300 by 100.
GAME_ROOM_OVERRIDE(map_heartLake_6_1, 16, obj_npc_fish, {"return_item"_v, obj_item_key},
                   {"input_item"_v, obj_item_earthworm}, {"item_change_limit"_v, 4},
                   {"context_id"_v, "noone"});
GAME_ROOM_OVERRIDE(map_heartLake_6_1, 17, obj_nightDoor, {"key_numb"_v, 2}, {"target_room"_v, 46});
GAME_ROOM_OVERRIDE(map_heartLake_6_1, 18, obj_npc_fish, {"wander_range_y"_v, 100},
                   {"wander_range_x"_v, 300});
GAME_ROOM_OVERRIDE(map_heartLake_6_1, 19, obj_npc_fish, {"wander_range_y"_v, 100},
                   {"wander_range_x"_v, 300});

}  // namespace game
