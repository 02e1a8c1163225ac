// The creation entries of map_heartLake_5, one per placed instance that the room customises.
#include "game/core/Game.h"
#include "game/core/RoomLinks.h"

namespace game
{

GAME_ROOM_OVERRIDE(map_heartLake_5, 0, obj_light_manager, {"shadow_alpha"_v, 0},
                   {"target_shadow_alpha"_v, 0});
GAME_ROOM_OVERRIDE(map_heartLake_5, 1, obj_filed_bgm, {"bgm_asset_index"_v, 132},
                   {"bgm_monsterTheme"_v, 44});
GAME_ROOM_OVERRIDE(map_heartLake_5, 2, obj_npc_fish, {"wander_range_x"_v, 150},
                   {"wander_range_y"_v, 150}, {"return_item"_v, obj_item_boomerang},
                   {"input_item"_v, obj_item_thornSnailShell}, {"item_change_limit"_v, 4},
                   {"context_id"_v, "text_killTheSnails"});
GAME_ROOM_OVERRIDE(map_heartLake_5, 3, obj_npc_fish, {"return_item"_v, obj_item_boomerang},
                   {"item_change_limit"_v, 2}, {"input_item"_v, obj_item_corn_popCorn},
                   {"wander_range_y"_v, 200}, {"wander_range_x"_v, 200},
                   {"context_id"_v, "text_IMakeBoomerang"});
GAME_ROOM_OVERRIDE(map_heartLake_5, 4, obj_npc_fish, {"wander_range_x"_v, 300},
                   {"wander_range_y"_v, 150}, {"input_item"_v, obj_item_corn},
                   {"return_item"_v, obj_item_corn_popCorn}, {"item_change_limit"_v, 2},
                   {"context_id"_v, "text_IMakePopcorn"});
GAME_ROOM_OVERRIDE(map_heartLake_5, 5, obj_npc_fish, {"wander_range_x"_v, 200},
                   {"wander_range_y"_v, 100});
GAME_ROOM_OVERRIDE(map_heartLake_5, 6, obj_npc_fish, {"wander_range_x"_v, 200},
                   {"wander_range_y"_v, 100});
GAME_ROOM_OVERRIDE(map_heartLake_5, 7, obj_lever, {"activate_inst_0"_v, 106215},
                   {"activate_inst_1"_v, 106222});
GAME_ROOM_OVERRIDE(map_heartLake_5, 8, obj_nightDoor, {"key_numb"_v, 0}, {"target_room"_v, 0});
GAME_ROOM_OVERRIDE(map_heartLake_5, 9, obj_stove, {"fire"_v, true});
GAME_ROOM_OVERRIDE(map_heartLake_5, 10, obj_stove, {"fire"_v, true});
GAME_ROOM_OVERRIDE(map_heartLake_5, 11, obj_text_selfTalk_1, {"context_id"_v, "text_3_catEatMeat"});
GAME_ROOM_OVERRIDE(map_heartLake_5, 12, obj_stove, {"fire"_v, true});
GAME_ROOM_OVERRIDE(map_heartLake_5, 13, obj_fishHouse_door_controller,
                   {"input_item"_v, obj_item_boomerang}, {"item_change_limit"_v, 5},
                   {"input_item_night"_v, obj_item_boomerang}, {"lock"_v, true});

// A creature family that no entry places: a thorn snail of the lake where a fish trades for its
// shells, on the roof of the fish house beside its door (entry 13). It hunts the nearest of the
// fish and the player: crawling after the fish it comes to hang over the door, out of the reach
// of a player who stands below to throw the boomerangs in, and in the way of one who then climbs
// past it over the roof to the exit.
GAME_ROOM_PLACE_NEAR(map_heartLake_5, snail, obj_npc_thornSnail, 13, 208, -72);

}  // namespace game
