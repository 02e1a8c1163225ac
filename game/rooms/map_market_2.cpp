// The creation entries of map_market_2, one per placed instance that the room customises.
#include "game/core/Game.h"
#include "game/core/RoomLinks.h"

namespace game
{

// Configures a large market room with stoves, levers, locked and magic doors, arrow sacks and
// thorn flowers, then places two blood flowers. Three levers share the instances that feed one
// controller, while a fourth lever has a separate set of targets. The thorn flowers depend on the
// blood flowers through bloomNumb, and the blood flowers are positioned from two of the thorn
// flowers by entry number. For that reason both the thresholds and the numbering matter to the
// lines at the end.
GAME_ROOM_OVERRIDE(map_market_2, 0, obj_light_manager, {"shadow_alpha"_v, 0.2},
                   {"target_shadow_alpha"_v, 0.2});
GAME_ROOM_OVERRIDE(map_market_2, 1, obj_filed_bgm, {"bgm_asset_index"_v, 35});
GAME_ROOM_OVERRIDE(map_market_2, 2, obj_nightDoor, {"key_numb"_v, 1}, {"target_room"_v, 93});
GAME_ROOM_OVERRIDE(map_market_2, 3, obj_stove, {"fire"_v, false});
// Thresholds here are 0, 1 or 2: seven flowers have 0, six have 1 and ten have 2. No threshold
// exceeds the two blood flowers that the room holds.
GAME_ROOM_OVERRIDE(map_market_2, 4, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_market_2, 5, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_market_2, 6, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_market_2, 7, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_market_2, 8, obj_stove, {"fire"_v, true});
// The levers overlap: 103638 belongs to entries 9 and 11, 103639 to entries 9 and 10, and 103640
// to entry 10 alone. Retargeting one lever changes how the three combine at the controller of
// entry 12.
GAME_ROOM_OVERRIDE(map_market_2, 9, obj_lever, {"activate_inst_0"_v, 103638},
                   {"activate_inst_1"_v, 103639});
// Slot 0 is left out, which keeps 103639 in slot 1 and 103640 in slot 2, the same positions that
// they have as inputs of the controller.
GAME_ROOM_OVERRIDE(map_market_2, 10, obj_lever, {"activate_inst_1"_v, 103639},
                   {"activate_inst_2"_v, 103640});
GAME_ROOM_OVERRIDE(map_market_2, 11, obj_lever, {"activate"_v, false},
                   {"activate_inst_0"_v, 103638});
// The inputs are exactly the instances that the three levers above reach, and the output 103676 is
// the target of none of them.
GAME_ROOM_OVERRIDE(map_market_2, 12, obj_toggleSign_controller, {"input_inst_0"_v, 103638},
                   {"input_inst_1"_v, 103639}, {"input_inst_2"_v, 103640},
                   {"activate_inst"_v, 103676});
// None of these five targets is an input of the controller, so this lever is independent of the
// group above.
GAME_ROOM_OVERRIDE(map_market_2, 13, obj_lever, {"activate_inst_0"_v, 103671},
                   {"activate_inst_1"_v, 103677}, {"activate_inst_2"_v, 103642},
                   {"activate_inst_3"_v, 103681}, {"activate_inst_4"_v, 103682});
GAME_ROOM_OVERRIDE(map_market_2, 14, obj_text_selfTalk_1, {"context_id"_v, "text_1"});
GAME_ROOM_OVERRIDE(map_market_2, 15, obj_door_parent, {"item_change_limit"_v, 2},
                   {"input_item"_v, obj_item_key}, {"lock"_v, true});
GAME_ROOM_OVERRIDE(map_market_2, 16, obj_thornFlower, {"bloomNumb"_v, 1});
GAME_ROOM_OVERRIDE(map_market_2, 17, obj_thornFlower, {"bloomNumb"_v, 1});
GAME_ROOM_OVERRIDE(map_market_2, 18, obj_thornFlower, {"bloomNumb"_v, 1});
GAME_ROOM_OVERRIDE(map_market_2, 19, obj_thornFlower, {"bloomNumb"_v, 1});
GAME_ROOM_OVERRIDE(map_market_2, 20, obj_thornFlower, {"bloomNumb"_v, 2});
GAME_ROOM_OVERRIDE(map_market_2, 21, obj_magicDoor_parent, {"key_numb"_v, 2});
GAME_ROOM_OVERRIDE(map_market_2, 22, obj_magicDoor_parent, {"key_numb"_v, 2});
GAME_ROOM_OVERRIDE(map_market_2, 23, obj_thornFlower, {"bloomNumb"_v, 2});
GAME_ROOM_OVERRIDE(map_market_2, 24, obj_thornFlower, {"bloomNumb"_v, 2});
GAME_ROOM_OVERRIDE(map_market_2, 25, obj_thornFlower, {"bloomNumb"_v, 2});
GAME_ROOM_OVERRIDE(map_market_2, 26, obj_thornFlower, {"bloomNumb"_v, 2});
GAME_ROOM_OVERRIDE(map_market_2, 27, obj_thornFlower, {"bloomNumb"_v, 2});
GAME_ROOM_OVERRIDE(map_market_2, 28, obj_thornFlower, {"bloomNumb"_v, 2});
GAME_ROOM_OVERRIDE(map_market_2, 29, obj_thornFlower, {"bloomNumb"_v, 2});
GAME_ROOM_OVERRIDE(map_market_2, 30, obj_thornFlower, {"bloomNumb"_v, 2});
GAME_ROOM_OVERRIDE(map_market_2, 31, obj_thornFlower, {"bloomNumb"_v, 2});
// The door asks for obj_item_torch_on, whereas the wood box of entry 37 and the chest of entry 40
// hold obj_item_torch_off, which is a different object.
GAME_ROOM_OVERRIDE(map_market_2, 32, obj_door_parent, {"input_item"_v, obj_item_torch_on},
                   {"lock"_v, true}, {"item_change_limit"_v, 1});
GAME_ROOM_OVERRIDE(map_market_2, 33, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_market_2, 34, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_market_2, 35, obj_magicDoor_parent, {"key_numb"_v, 1});
GAME_ROOM_OVERRIDE(map_market_2, 36, obj_stove, {"fire"_v, true});
GAME_ROOM_OVERRIDE(map_market_2, 37, obj_woodBox, {"item_obj_index"_v, obj_item_torch_off});
GAME_ROOM_OVERRIDE(map_market_2, 38, obj_magicDoor_parent, {"key_numb"_v, 2});
GAME_ROOM_OVERRIDE(map_market_2, 39, obj_stove, {"fire"_v, true});
// Here item_name takes an object identifier, while the sacks below give the same property a
// string; the form must follow the type of the instance.
GAME_ROOM_OVERRIDE(map_market_2, 40, obj_chest, {"item_name"_v, obj_item_torch_off});
GAME_ROOM_OVERRIDE(map_market_2, 41, obj_item_sack, {"item_name"_v, "obj_item_arrow"},
                   {"item_numb"_v, 6});
GAME_ROOM_OVERRIDE(map_market_2, 42, obj_item_sack, {"item_name"_v, "obj_item_arrow"},
                   {"item_numb"_v, 6});
GAME_ROOM_OVERRIDE(map_market_2, 43, obj_item_sack, {"item_name"_v, "obj_item_arrow"},
                   {"item_numb"_v, 6});
// The one sack with 4 arrows instead of 6, which brings the four sacks to 22.
GAME_ROOM_OVERRIDE(map_market_2, 44, obj_item_sack, {"item_name"_v, "obj_item_arrow"},
                   {"item_numb"_v, 4});
GAME_ROOM_OVERRIDE(map_market_2, 45, obj_magicDoor_parent, {"key_numb"_v, 1});
GAME_ROOM_OVERRIDE(map_market_2, 46, obj_magicDoor_parent, {"key_numb"_v, 2});
GAME_ROOM_OVERRIDE(map_market_2, 47, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_market_2, 48, obj_thornFlower, {"bloomNumb"_v, 1});
GAME_ROOM_OVERRIDE(map_market_2, 49, obj_thornFlower, {"bloomNumb"_v, 1});

// The thorn flowers open at one and at two blood flowers: the room holds two, each in the cell
// below a flower of the second threshold (whose look, 128 x 128, stands in the middle of its cell
// of the top row), away from every other handle.
GAME_ROOM_PLACE_NEAR(map_market_2, blood_1, obj_bloodFlower, 25, 64, 304);
// The offset is the same as for the first flower, so the two lie as far apart as their anchors,
// entries 25 and 26. If entries are added or removed before these, the anchor numbers must move
// with them.
GAME_ROOM_PLACE_NEAR(map_market_2, blood_2, obj_bloodFlower, 26, 64, 304);

}  // namespace game
