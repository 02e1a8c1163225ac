// The creation entries of map_heartLake_7_2, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Sets up a half shadowed room, with 0.5 as both the shadow alpha and its target, guarded by three
// cats that start angry. Two of its fish trade one item for another, two carry a dontEnter text,
// and a heart names the cutscene object it creates.
GAME_ROOM_OVERRIDE(map_heartLake_7_2, 0, obj_filed_bgm, {"bgm_asset_index"_v, 132},
                   {"bgm_monsterTheme"_v, 44});
GAME_ROOM_OVERRIDE(map_heartLake_7_2, 1, obj_light_manager, {"shadow_alpha"_v, 0.5},
                   {"target_shadow_alpha"_v, 0.5});
GAME_ROOM_OVERRIDE(map_heartLake_7_2, 2, obj_nightDoor, {"key_numb"_v, 0}, {"target_room"_v, 109});
// This magic door and the one in entry 10 both have a key_numb of 1, equal to the number of heart
// entries in the room; map_heartLake_8_1 and map_heartLake_9 show the same match with 3.
GAME_ROOM_OVERRIDE(map_heartLake_7_2, 3, obj_magicDoor_parent, {"key_numb"_v, 1});
GAME_ROOM_OVERRIDE(map_heartLake_7_2, 4, obj_npc_catGuard, {"wander_range_y"_v, 100},
                   {"wander_range_x"_v, 200}, {"angry"_v, true});
GAME_ROOM_OVERRIDE(map_heartLake_7_2, 5, obj_npc_catGuard, {"wander_range_y"_v, 100},
                   {"wander_range_x"_v, 200}, {"angry"_v, true});
GAME_ROOM_OVERRIDE(map_heartLake_7_2, 6, obj_npc_catGuard, {"wander_range_y"_v, 100},
                   {"wander_range_x"_v, 200}, {"angry"_v, true});
// Popcorn goes in and obj_item_paperBox comes back, which is not the obj_item_paperBox_cat that a
// door in map_heartLake_6 takes.
GAME_ROOM_OVERRIDE(map_heartLake_7_2, 7, obj_npc_fish, {"context_id"_v, "text_1"},
                   {"return_item"_v, obj_item_paperBox}, {"input_item"_v, obj_item_corn_popCorn},
                   {"item_change_limit"_v, 5});
GAME_ROOM_OVERRIDE(map_heartLake_7_2, 8, obj_npc_fish, {"context_id"_v, "dontEnter_1"},
                   {"wander_range_x"_v, 200}, {"wander_range_y"_v, 100});
GAME_ROOM_OVERRIDE(map_heartLake_7_2, 9, obj_npc_fish, {"context_id"_v, "dontEnter_2"},
                   {"wander_range_x"_v, 200}, {"wander_range_y"_v, 100});
GAME_ROOM_OVERRIDE(map_heartLake_7_2, 10, obj_magicDoor_parent, {"key_numb"_v, 1});
GAME_ROOM_OVERRIDE(map_heartLake_7_2, 11, obj_lever, {"activate_inst_0"_v, 111700},
                   {"activate_inst_1"_v, 111701});
GAME_ROOM_OVERRIDE(map_heartLake_7_2, 12, obj_stove, {"fire"_v, true});
// The second trade gives a boomerang for earthworms, with a limit of 3 against 5 for the fish of
// entry 7.
GAME_ROOM_OVERRIDE(map_heartLake_7_2, 13, obj_npc_fish, {"context_id"_v, "text_2"},
                   {"return_item"_v, obj_item_boomerang}, {"input_item"_v, obj_item_earthworm},
                   {"item_change_limit"_v, 3});
GAME_ROOM_OVERRIDE(map_heartLake_7_2, 14, obj_heart, {"protect_permanent"_v, false},
                   {"create_obj"_v, obj_cutScene_screamingAlice_1}, {"context_id"_v, "text_3"});

}  // namespace game
