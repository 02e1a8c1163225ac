// The creation entries of map_market_hospital_1, one per placed instance that the room customises.
#include "game/core/Game.h"
#include "game/core/RoomLinks.h"

namespace game
{

// Gives the placed instances of map_market_hospital_1 their own field values through entries
// numbered 0 to 15, then declares one link as unspecified. That closing declaration and the talk
// handle entry are tied by the same instance number, 106691. The other entries stand alone.
GAME_ROOM_OVERRIDE(map_market_hospital_1, 0, obj_light_manager, {"shadow_alpha"_v, 0.5},
                   {"target_shadow_alpha"_v, 0.5});
GAME_ROOM_OVERRIDE(map_market_hospital_1, 1, obj_filed_bgm, {"bgm_asset_index"_v, 60});
// Lamps 2, 3, 9 and 10 hold the same values but are not adjacent, so a change to all four has to
// be made in two places.
GAME_ROOM_OVERRIDE(map_market_hospital_1, 2, obj_humanHospital_lamp, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.4});
GAME_ROOM_OVERRIDE(map_market_hospital_1, 3, obj_humanHospital_lamp, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.4});
GAME_ROOM_OVERRIDE(map_market_hospital_1, 4, obj_humanHouse_candle_1, {"light_strangth"_v, 0.5});
// Of the three candles only this one sets light_wiggle_range; its strength of 0.5 matches the
// other two.
GAME_ROOM_OVERRIDE(map_market_hospital_1, 5, obj_humanHouse_candle_1, {"light_wiggle_range"_v, 0.1},
                   {"light_strangth"_v, 0.5});
GAME_ROOM_OVERRIDE(map_market_hospital_1, 6, obj_humanHouse_candle_1, {"light_strangth"_v, 0.5});
GAME_ROOM_OVERRIDE(map_market_hospital_1, 7, obj_nightDoor, {"target_room"_v, 103},
                   {"key_numb"_v, 0});
// The number must stay equal to the one in the links declaration at the end of the room; if only
// one is changed, the declaration no longer covers this handle.
GAME_ROOM_OVERRIDE(map_market_hospital_1, 8, obj_contextHandle_parent, {"parent_id"_v, 106691});
GAME_ROOM_OVERRIDE(map_market_hospital_1, 9, obj_humanHospital_lamp, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.4});
GAME_ROOM_OVERRIDE(map_market_hospital_1, 10, obj_humanHospital_lamp, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.4});
// Traps 11 to 14 set an angle and no speed, so the room has no say in how fast they start.
GAME_ROOM_OVERRIDE(map_market_hospital_1, 11, obj_npc_sawTrap, {"move_start_angle"_v, 90});
GAME_ROOM_OVERRIDE(map_market_hospital_1, 12, obj_npc_sawTrap, {"move_start_angle"_v, 90});
GAME_ROOM_OVERRIDE(map_market_hospital_1, 13, obj_npc_sawTrap, {"move_start_angle"_v, 90});
GAME_ROOM_OVERRIDE(map_market_hospital_1, 14, obj_npc_sawTrap, {"move_start_angle"_v, 90});
GAME_ROOM_OVERRIDE(map_market_hospital_1, 15, obj_map_title, {"text_key_id"_v, "HumanHospital"});

// Not told by the room's data: the instance the talk handle belongs to.
GAME_ROOM_LINKS_UNSPECIFIED(map_market_hospital_1, 106691);

}  // namespace game
