// The creation entries of map_heartLake_8, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Sets up a room at full shadow alpha, 1, in which counts of two tie several entries together. Two
// hearts each name a cutscene object, three tree walls ask for two flowers, and the dead and the
// sick franken wake at two. Two sign controllers read one shared set of three signs and act on
// different instances.
GAME_ROOM_OVERRIDE(map_heartLake_8, 0, obj_filed_bgm, {"bgm_asset_index"_v, 132},
                   {"bgm_monsterTheme"_v, 44});
GAME_ROOM_OVERRIDE(map_heartLake_8, 1, obj_light_manager, {"shadow_alpha"_v, 1},
                   {"target_shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_heartLake_8, 2, obj_nightDoor, {"key_numb"_v, 0}, {"target_room"_v, 74});
// The two hearts name different cutscenes, and this one sets no context_id, while the next sets
// noone.
GAME_ROOM_OVERRIDE(map_heartLake_8, 3, obj_heart, {"protect_permanent"_v, false},
                   {"create_obj"_v, obj_cutScene_screamingAlice_2});
GAME_ROOM_OVERRIDE(map_heartLake_8, 4, obj_heart, {"protect_permanent"_v, false},
                   {"create_obj"_v, obj_cutScene_runningAlice}, {"context_id"_v, "noone"});
// The flower-locked doors are tree walls, which count blood flowers: the two that open them wake
// the sick franken and the dead that rise at two blood flowers.
GAME_ROOM_OVERRIDE(map_heartLake_8, 5, obj_treeWall_1_h, {"key_numb"_v, 2});
GAME_ROOM_OVERRIDE(map_heartLake_8, 6, obj_lever, {"activate_inst_0"_v, 112305},
                   {"activate_inst_1"_v, 112306});
// This controller and the next list the same three input ids, 112307 to 112309, and differ only in
// the instance they activate, 112310 and 112312. If one of the signs gets another id, both entries
// have to follow.
GAME_ROOM_OVERRIDE(map_heartLake_8, 7, obj_toggleSign_controller, {"input_inst_0"_v, 112307},
                   {"input_inst_1"_v, 112308}, {"input_inst_2"_v, 112309},
                   {"activate_inst"_v, 112310});
GAME_ROOM_OVERRIDE(map_heartLake_8, 8, obj_toggleSign_controller, {"input_inst_0"_v, 112307},
                   {"input_inst_1"_v, 112308}, {"input_inst_2"_v, 112309},
                   {"activate_inst"_v, 112312});
GAME_ROOM_OVERRIDE(map_heartLake_8, 9, obj_fishVill_lamp, {"light_scale"_v, 9},
                   {"max_light_strangth"_v, 0.4});
GAME_ROOM_OVERRIDE(map_heartLake_8, 10, obj_fishVill_lamp, {"light_scale"_v, 9},
                   {"max_light_strangth"_v, 0.4});
GAME_ROOM_OVERRIDE(map_heartLake_8, 11, obj_item_sack, {"item_name"_v, "obj_item_boomerang"},
                   {"item_numb"_v, 3});
// The lamps of scale 13 (entries 12, 23 and 24) leave max_light_strangth to the object, where the
// lamps of scale 9 set it to 0.4.
GAME_ROOM_OVERRIDE(map_heartLake_8, 12, obj_fishVill_lamp, {"light_scale"_v, 13});
// The crabs of this room set only an angle, so unlike those of map_heartLake_6_1 their start speed
// is left to the object.
GAME_ROOM_OVERRIDE(map_heartLake_8, 13, obj_npc_grassCrab, {"move_start_angle"_v, 180});
// The 2 matches the key_numb of the tree walls in entries 5, 19 and 20. With walls at 3 and this
// left at 2, the dead would rise one flower before the way opens.
GAME_ROOM_OVERRIDE(map_heartLake_8, 14, obj_npc_deadHuman_parent, {"activate_flowerNumb"_v, 2});
GAME_ROOM_OVERRIDE(map_heartLake_8, 15, obj_npc_grassCrab, {"move_start_angle"_v, 90});
GAME_ROOM_OVERRIDE(map_heartLake_8, 16, obj_npc_franken_sick, {"activate_flowerNumb"_v, 2},
                   {"difficulty_destroy"_v, true});
GAME_ROOM_OVERRIDE(map_heartLake_8, 17, obj_npc_deadHuman_parent, {"activate_flowerNumb"_v, 2});
GAME_ROOM_OVERRIDE(map_heartLake_8, 18, obj_npc_grassCrab, {"move_start_angle"_v, 180});
GAME_ROOM_OVERRIDE(map_heartLake_8, 19, obj_treeWall_1_h, {"key_numb"_v, 2});
GAME_ROOM_OVERRIDE(map_heartLake_8, 20, obj_treeWall_1_h, {"key_numb"_v, 2});
GAME_ROOM_OVERRIDE(map_heartLake_8, 21, obj_npc_grassCrab, {"move_start_angle"_v, 0});
GAME_ROOM_OVERRIDE(map_heartLake_8, 22, obj_npc_grassCrab, {"move_start_angle"_v, 90});
GAME_ROOM_OVERRIDE(map_heartLake_8, 23, obj_fishVill_lamp, {"light_scale"_v, 13});
GAME_ROOM_OVERRIDE(map_heartLake_8, 24, obj_fishVill_lamp, {"light_scale"_v, 13});

}  // namespace game
