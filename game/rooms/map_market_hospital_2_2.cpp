// The creation entries of map_market_hospital_2_2, one per placed instance that the room
// customises.
#include "game/core/Game.h"

namespace game
{

// Gives the placed instances of map_market_hospital_2_2 their own field values through entries
// numbered 0 to 15. Three levers point at other instances by instance number, and two of them
// share a target. The item entries come in two forms: some name an item and a count, others set
// only a limit.
GAME_ROOM_OVERRIDE(map_market_hospital_2_2, 0, obj_light_manager, {"shadow_alpha"_v, 0.6},
                   {"target_shadow_alpha"_v, 0.6});
GAME_ROOM_OVERRIDE(map_market_hospital_2_2, 1, obj_filed_bgm, {"bgm_asset_index"_v, 60});
GAME_ROOM_OVERRIDE(map_market_hospital_2_2, 2, obj_nightDoor, {"target_room"_v, 53},
                   {"key_numb"_v, 1});
GAME_ROOM_OVERRIDE(map_market_hospital_2_2, 3, obj_humanHospital_lamp, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.2}, {"light_wiggle_range"_v, 0.1});
GAME_ROOM_OVERRIDE(map_market_hospital_2_2, 4, obj_lever, {"activate_inst_0"_v, 112182});
GAME_ROOM_OVERRIDE(map_market_hospital_2_2, 5, obj_itemSpowner, {"item"_v, obj_item_knife},
                   {"item_numb"_v, 2}, {"activate_limit"_v, 1});
GAME_ROOM_OVERRIDE(map_market_hospital_2_2, 6, obj_humanHospital_lamp, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.4});
// Target 112189 is also the second target of lever 11, so replacing that instance means editing
// both levers. The first targets differ: 112187 here and 112194 there.
GAME_ROOM_OVERRIDE(map_market_hospital_2_2, 7, obj_lever, {"activate_inst_0"_v, 112187},
                   {"activate_inst_1"_v, 112189});
GAME_ROOM_OVERRIDE(map_market_hospital_2_2, 8, obj_humanHospital_lamp, {"light_scale"_v, 3},
                   {"max_light_strangth"_v, 0.3});
// Entries 9 and 13 to 15 set only activate_limit, to 2; the room does not say which item they give
// or how many. Entries 5 and 10 name both and have a limit of 1.
GAME_ROOM_OVERRIDE(map_market_hospital_2_2, 9, obj_itemSpowner, {"activate_limit"_v, 2});
GAME_ROOM_OVERRIDE(map_market_hospital_2_2, 10, obj_itemSpowner, {"item"_v, obj_item_arrow},
                   {"item_numb"_v, 20}, {"activate_limit"_v, 1});
GAME_ROOM_OVERRIDE(map_market_hospital_2_2, 11, obj_lever, {"activate_inst_0"_v, 112194},
                   {"activate_inst_1"_v, 112189});
// The widest scale of the four lamps, 4, goes with a wiggle range of 0.05, half the 0.1 of lamp 3.
GAME_ROOM_OVERRIDE(map_market_hospital_2_2, 12, obj_humanHospital_lamp, {"light_scale"_v, 4},
                   {"max_light_strangth"_v, 0.3}, {"light_wiggle_range"_v, 0.05});
GAME_ROOM_OVERRIDE(map_market_hospital_2_2, 13, obj_itemSpowner, {"activate_limit"_v, 2});
GAME_ROOM_OVERRIDE(map_market_hospital_2_2, 14, obj_itemSpowner, {"activate_limit"_v, 2});
GAME_ROOM_OVERRIDE(map_market_hospital_2_2, 15, obj_itemSpowner, {"activate_limit"_v, 2});

}  // namespace game
