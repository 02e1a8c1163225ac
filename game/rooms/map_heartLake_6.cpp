// The creation entries of map_heartLake_6, one per placed instance that the room customises.
#include "game/core/Game.h"
#include "game/core/RoomLinks.h"

namespace game
{

GAME_ROOM_OVERRIDE(map_heartLake_6, 0, obj_filed_bgm, {"bgm_asset_index"_v, 132},
                   {"bgm_monsterTheme"_v, 44});
GAME_ROOM_OVERRIDE(map_heartLake_6, 1, obj_light_manager, {"shadow_alpha"_v, 0},
                   {"target_shadow_alpha"_v, 0});
GAME_ROOM_OVERRIDE(map_heartLake_6, 2, obj_nightDoor, {"key_numb"_v, 1}, {"target_room"_v, 17});
GAME_ROOM_OVERRIDE(map_heartLake_6, 3, obj_lever, {"activate_inst_0"_v, 108024});
GAME_ROOM_OVERRIDE(map_heartLake_6, 4, obj_lever, {"activate_inst_0"_v, 108033});
GAME_ROOM_OVERRIDE(map_heartLake_6, 5, obj_npc_fish, {"wander_range_x"_v, 400},
                   {"wander_range_y"_v, 200});
GAME_ROOM_OVERRIDE(map_heartLake_6, 6, obj_npc_fish, {"wander_range_y"_v, 200},
                   {"wander_range_x"_v, 400});
GAME_ROOM_OVERRIDE(map_heartLake_6, 7, obj_npc_fish, {"wander_range_y"_v, 100});
GAME_ROOM_OVERRIDE(map_heartLake_6, 8, obj_npc_fish, {"wander_range_x"_v, 800});
GAME_ROOM_OVERRIDE(map_heartLake_6, 9, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_heartLake_6, 10, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_heartLake_6, 11, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_heartLake_6, 12, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_heartLake_6, 13, obj_npc_fish, {"context_id"_v, "text_1"},
                   {"wander_range_x"_v, 400}, {"wander_range_y"_v, 10});
GAME_ROOM_OVERRIDE(map_heartLake_6, 14, obj_npc_fish, {"wander_range_y"_v, 100});
GAME_ROOM_OVERRIDE(map_heartLake_6, 15, obj_npc_fish, {"wander_range_x"_v, 400},
                   {"wander_range_y"_v, 200});
GAME_ROOM_OVERRIDE(map_heartLake_6, 16, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_heartLake_6, 17, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_heartLake_6, 18, obj_fishHouse_door_controller,
                   {"input_item"_v, obj_item_paperBox_cat}, {"item_change_limit"_v, 6},
                   {"input_item_night"_v, obj_item_paperBox_cat}, {"lock"_v, true});
GAME_ROOM_OVERRIDE(map_heartLake_6, 19, obj_stove, {"fire"_v, true});
GAME_ROOM_OVERRIDE(map_heartLake_6, 20, obj_stove, {"fire"_v, false});
GAME_ROOM_OVERRIDE(map_heartLake_6, 21, obj_text_selfTalk_1, {"context_id"_v, "noone"});
GAME_ROOM_OVERRIDE(map_heartLake_6, 22, obj_stove, {"fire"_v, true});
GAME_ROOM_OVERRIDE(map_heartLake_6, 23, obj_lever, {"activate_inst_0"_v, 108076});
GAME_ROOM_OVERRIDE(map_heartLake_6, 24, obj_fishHouse_door_controller,
                   {"input_item"_v, obj_item_meat}, {"item_change_limit"_v, 2},
                   {"input_item_night"_v, obj_item_meat}, {"lock"_v, true});

// Hiding cover that no entry places: a patch of grass (128 x 64) on the floor of the dead end
// under each fish house door (the door stands 288 above the floor), about the spot the door's
// items are thrown from: the fish monsters of the room swim into the dead ends at night, and a
// player crouched in the grass throws unseen, and waits there while they pass.
GAME_ROOM_PLACE_NEAR(map_heartLake_6, grass_boxes, obj_grass_1, 18, -64, 224);
GAME_ROOM_PLACE_NEAR(map_heartLake_6, grass_meat, obj_grass_1, 24, -64, 224);

}  // namespace game
