// The creation entries of map_market_0, one per placed instance that the room customises.
#include "game/core/Game.h"
#include "game/core/RoomLinks.h"

namespace game
{

// Configures a market room: its light and music, rabbits that swap one item for another, a locked
// door, levers and thorn flowers. Entries point at each other's surroundings in two ways, the
// levers by instance id and the placement at the end by entry number. Entry 4 is the anchor of
// that placement, so renumbering the entries means changing the anchor too.
GAME_ROOM_OVERRIDE(map_market_0, 0, obj_light_manager, {"shadow_alpha"_v, 0.5},
                   {"target_shadow_alpha"_v, 0.5});
GAME_ROOM_OVERRIDE(map_market_0, 1, obj_filed_bgm, {"bgm_asset_index"_v, 35});
GAME_ROOM_OVERRIDE(map_market_0, 2, obj_nightDoor, {"key_numb"_v, 0}, {"target_room"_v, 100});
// Takes a key and gives pet food; like entry 4, it sets no item_change_limit, whereas entry 7 sets
// 3.
GAME_ROOM_OVERRIDE(map_market_0, 3, obj_npc_rabbit, {"return_item"_v, obj_item_petFood},
                   {"input_item"_v, obj_item_key});
GAME_ROOM_OVERRIDE(map_market_0, 4, obj_npc_rabbit, {"input_item"_v, obj_item_turnip},
                   {"return_item"_v, obj_item_hammer});
GAME_ROOM_OVERRIDE(map_market_0, 5, obj_stove, {"fire"_v, true});
// The door carries a limit of 3 but names no input_item, unlike the locked doors of map_market_1_2
// and map_market_2.
GAME_ROOM_OVERRIDE(map_market_0, 6, obj_door_parent, {"item_change_limit"_v, 3}, {"lock"_v, true});
GAME_ROOM_OVERRIDE(map_market_0, 7, obj_npc_rabbit, {"item_change_limit"_v, 3},
                   {"input_item"_v, obj_item_turnip}, {"return_item"_v, obj_item_carrot});
GAME_ROOM_OVERRIDE(map_market_0, 8, obj_thornFlower, {"bloomNumb"_v, 1});
GAME_ROOM_OVERRIDE(map_market_0, 9, obj_lever, {"activate_inst_0"_v, 109905});
GAME_ROOM_OVERRIDE(map_market_0, 10, obj_lever, {"activate_inst_0"_v, 109898});
// The only lever here with two targets, and the only one that sets activate, to false.
GAME_ROOM_OVERRIDE(map_market_0, 11, obj_lever, {"activate_inst_0"_v, 109914},
                   {"activate_inst_1"_v, 109915}, {"activate"_v, false});
// All ten thorn flowers of the room (entry 8 and entries 12 to 20) share the threshold 1.
GAME_ROOM_OVERRIDE(map_market_0, 12, obj_thornFlower, {"bloomNumb"_v, 1});
GAME_ROOM_OVERRIDE(map_market_0, 13, obj_thornFlower, {"bloomNumb"_v, 1});
GAME_ROOM_OVERRIDE(map_market_0, 14, obj_thornFlower, {"bloomNumb"_v, 1});
GAME_ROOM_OVERRIDE(map_market_0, 15, obj_thornFlower, {"bloomNumb"_v, 1});
GAME_ROOM_OVERRIDE(map_market_0, 16, obj_thornFlower, {"bloomNumb"_v, 1});
GAME_ROOM_OVERRIDE(map_market_0, 17, obj_thornFlower, {"bloomNumb"_v, 1});
GAME_ROOM_OVERRIDE(map_market_0, 18, obj_thornFlower, {"bloomNumb"_v, 1});
GAME_ROOM_OVERRIDE(map_market_0, 19, obj_thornFlower, {"bloomNumb"_v, 1});
GAME_ROOM_OVERRIDE(map_market_0, 20, obj_thornFlower, {"bloomNumb"_v, 1});
GAME_ROOM_OVERRIDE(map_market_0, 21, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_worry"});
GAME_ROOM_OVERRIDE(map_market_0, 22, obj_map_title, {"text_key_id"_v, "TurnipMarket"});

// The piece the entries leave out: a turnip for the rabbit of entry 4 to take, lying by it.
GAME_ROOM_PLACE_NEAR(map_market_0, turnip, obj_item_turnip, 4, 0, 160);

}  // namespace game
