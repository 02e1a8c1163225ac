// The creation entries of map_market_hospital_4, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Sets up a room of switches, lamps, doors and talk triggers as data alone, with name and value
// pairs on numbered entries. The wiring runs through bare instance numbers: a lever names what it
// activates, and a sign controller names three inputs and one target. Those numbers link entries
// that do not name each other, so a changed number has to be followed through the others. Both
// shadow values are 0.1, so the room starts at its target darkness.
GAME_ROOM_OVERRIDE(map_market_hospital_4, 0, obj_light_manager, {"shadow_alpha"_v, 0.1},
                   {"target_shadow_alpha"_v, 0.1});
GAME_ROOM_OVERRIDE(map_market_hospital_4, 1, obj_filed_bgm, {"bgm_asset_index"_v, 60});
GAME_ROOM_OVERRIDE(map_market_hospital_4, 2, obj_lever, {"activate_inst_0"_v, 109356});
GAME_ROOM_OVERRIDE(map_market_hospital_4, 3, obj_lever, {"activate_inst_0"_v, 109355});
GAME_ROOM_OVERRIDE(map_market_hospital_4, 4, obj_lever, {"activate_inst_0"_v, 109357});
GAME_ROOM_OVERRIDE(map_market_hospital_4, 5, obj_npc_ghost_skel, {"anim_id"_v, "brainWash_ready"});
// The inputs 109352 to 109354 are not the targets of levers 2 to 4, which name 109355 to 109357.
GAME_ROOM_OVERRIDE(map_market_hospital_4, 6, obj_toggleSign_controller, {"input_inst_0"_v, 109352},
                   {"input_inst_1"_v, 109353}, {"input_inst_2"_v, 109354},
                   {"activate_inst"_v, 109360});
GAME_ROOM_OVERRIDE(map_market_hospital_4, 7, obj_map_jumper, {"target_room"_v, 29});
GAME_ROOM_OVERRIDE(map_market_hospital_4, 8, obj_humanHospital_lamp, {"triger_inst"_v, 109359},
                   {"toggle_duration"_v, 32}, {"light_wiggle_range"_v, 0.2},
                   {"max_light_strangth"_v, 1});
GAME_ROOM_OVERRIDE(map_market_hospital_4, 9, obj_door_parent, {"lock"_v, true});
GAME_ROOM_OVERRIDE(map_market_hospital_4, 10, obj_humanHospital_lamp, {"max_light_strangth"_v, 0.9},
                   {"light_scale"_v, 0.6});
GAME_ROOM_OVERRIDE(map_market_hospital_4, 11, obj_humanHospital_lamp, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 3});
// The chest takes item_name as an object, obj_item_key without quotes, while the obj_item_sack
// entries of other rooms give the name as a string.
GAME_ROOM_OVERRIDE(map_market_hospital_4, 12, obj_chest, {"item_name"_v, obj_item_key},
                   {"key_numb"_v, 2});
GAME_ROOM_OVERRIDE(map_market_hospital_4, 13, obj_npc_sawTrap, {"move_start_angle"_v, 270},
                   {"move_start_speed"_v, 12});
// Levers 14, 15 and 19 each name two targets, and the second is an input of controller 20. This
// one names 109366 and 109373, and 109373 is the controller's input_inst_1.
GAME_ROOM_OVERRIDE(map_market_hospital_4, 14, obj_lever, {"activate_inst_0"_v, 109366},
                   {"activate_inst_1"_v, 109373});
GAME_ROOM_OVERRIDE(map_market_hospital_4, 15, obj_lever, {"activate_inst_0"_v, 109367},
                   {"activate_inst_1"_v, 109374});
GAME_ROOM_OVERRIDE(map_market_hospital_4, 16, obj_woodBox, {"item_obj_index"_v, obj_nightButton});
GAME_ROOM_OVERRIDE(map_market_hospital_4, 17, obj_toggleSign, {"activate"_v, true});
GAME_ROOM_OVERRIDE(map_market_hospital_4, 18, obj_toggleSign, {"activate"_v, false});
GAME_ROOM_OVERRIDE(map_market_hospital_4, 19, obj_lever, {"activate_inst_0"_v, 109365},
                   {"activate_inst_1"_v, 109372});
// The three inputs are the second targets of levers 19, 14 and 15, in that order, and 109371 is
// what the controller activates. Renumbering one of them means changing the lever and this entry
// together.
GAME_ROOM_OVERRIDE(map_market_hospital_4, 20, obj_toggleSign_controller, {"input_inst_0"_v, 109372},
                   {"input_inst_1"_v, 109373}, {"input_inst_2"_v, 109374},
                   {"activate_inst"_v, 109371});
GAME_ROOM_OVERRIDE(map_market_hospital_4, 21, obj_lever, {"activate_inst_0"_v, 109363});
GAME_ROOM_OVERRIDE(map_market_hospital_4, 22, obj_lever, {"activate_inst_0"_v, 109382});
GAME_ROOM_OVERRIDE(map_market_hospital_4, 23, obj_magicDoor_parent, {"key_numb"_v, 2});
GAME_ROOM_OVERRIDE(map_market_hospital_4, 24, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_worry"});
GAME_ROOM_OVERRIDE(map_market_hospital_4, 25, obj_text_selfTalk_1,
                   {"context_id"_v, "hollySheepRoom"});
GAME_ROOM_OVERRIDE(map_market_hospital_4, 26, obj_text_selfTalk_1,
                   {"context_id"_v, "talkWithDoctor"});
GAME_ROOM_OVERRIDE(map_market_hospital_4, 27, obj_text_selfTalk_1,
                   {"context_id"_v, "brainWashRoom"});

}  // namespace game
