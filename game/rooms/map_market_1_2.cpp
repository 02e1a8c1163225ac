// The creation entries of map_market_1_2, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Configures a market room around one linked group: four trigger boxes and a washer each activate
// one instance, and a controller takes those same five instances as its inputs and has one output,
// 108320. The ids are thus written twice, once at the source and once at the controller, and both
// places must change together.
GAME_ROOM_OVERRIDE(map_market_1_2, 0, obj_light_manager, {"shadow_alpha"_v, 0.5},
                   {"target_shadow_alpha"_v, 0.5});
GAME_ROOM_OVERRIDE(map_market_1_2, 1, obj_filed_bgm, {"bgm_asset_index"_v, 35});
GAME_ROOM_OVERRIDE(map_market_1_2, 2, obj_nightDoor, {"key_numb"_v, 1}, {"target_room"_v, 32});
GAME_ROOM_OVERRIDE(map_market_1_2, 3, obj_trigerBox, {"activate_inst"_v, 108318});
GAME_ROOM_OVERRIDE(map_market_1_2, 4, obj_trigerBox, {"activate_inst"_v, 108319});
GAME_ROOM_OVERRIDE(map_market_1_2, 5, obj_washer, {"activate_inst"_v, 108324},
                   {"activate"_v, false});
// Traced back, input 0 is the target of entry 9, input 1 of entry 3, input 2 of entry 4, input 3
// of the washer in entry 5 and input 4 of entry 8.
GAME_ROOM_OVERRIDE(map_market_1_2, 6, obj_toggleSign_controller, {"input_inst_0"_v, 108317},
                   {"input_inst_1"_v, 108318}, {"input_inst_2"_v, 108319},
                   {"input_inst_3"_v, 108324}, {"input_inst_4"_v, 108325},
                   {"activate_inst"_v, 108320});
GAME_ROOM_OVERRIDE(map_market_1_2, 7, obj_door_parent, {"item_change_limit"_v, 5},
                   {"input_item"_v, obj_item_petFood}, {"lock"_v, true});
GAME_ROOM_OVERRIDE(map_market_1_2, 8, obj_trigerBox, {"activate_inst"_v, 108325});
GAME_ROOM_OVERRIDE(map_market_1_2, 9, obj_trigerBox, {"activate_inst"_v, 108317});
GAME_ROOM_OVERRIDE(map_market_1_2, 10, obj_text_selfTalk_1, {"context_id"_v, "text_2"});

}  // namespace game
