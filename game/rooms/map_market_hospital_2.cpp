// The creation entries of map_market_hospital_2, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Gives the placed instances of map_market_hospital_2 their own field values through entries
// numbered 0 to 22. Traps, lamps, a door and a lever are mixed in the numbering, so entries of one
// type are not always neighbours. The lever is the only entry that points at other instances, and
// it does so by instance number rather than by entry index.
GAME_ROOM_OVERRIDE(map_market_hospital_2, 0, obj_light_manager, {"shadow_alpha"_v, 0.5},
                   {"target_shadow_alpha"_v, 0.5});
GAME_ROOM_OVERRIDE(map_market_hospital_2, 1, obj_filed_bgm, {"bgm_asset_index"_v, 60});
GAME_ROOM_OVERRIDE(map_market_hospital_2, 2, obj_humanHospital_lamp, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.4});
// This trap sets a speed and no angle, while the other traps of the room set an angle and no
// speed.
GAME_ROOM_OVERRIDE(map_market_hospital_2, 3, obj_npc_sawTrap, {"move_start_speed"_v, 6});
GAME_ROOM_OVERRIDE(map_market_hospital_2, 4, obj_npc_sawTrap, {"move_start_angle"_v, 270});
GAME_ROOM_OVERRIDE(map_market_hospital_2, 5, obj_npc_sawTrap, {"move_start_angle"_v, 270});
GAME_ROOM_OVERRIDE(map_market_hospital_2, 6, obj_npc_sawTrap, {"move_start_angle"_v, 270});
GAME_ROOM_OVERRIDE(map_market_hospital_2, 7, obj_npc_sawTrap, {"move_start_angle"_v, 270});
GAME_ROOM_OVERRIDE(map_market_hospital_2, 8, obj_npc_sawTrap, {"move_start_angle"_v, 270});
GAME_ROOM_OVERRIDE(map_market_hospital_2, 9, obj_npc_sawTrap, {"move_start_angle"_v, 270});
GAME_ROOM_OVERRIDE(map_market_hospital_2, 10, obj_npc_sawTrap, {"move_start_angle"_v, 270});
GAME_ROOM_OVERRIDE(map_market_hospital_2, 11, obj_npc_sawTrap, {"move_start_angle"_v, 270});
GAME_ROOM_OVERRIDE(map_market_hospital_2, 12, obj_npc_sawTrap, {"move_start_angle"_v, 270});
// The lever names two targets, 111550 and 111551, in the numbered keys activate_inst_0 and
// activate_inst_1. These are instance numbers, far outside the entry range of 0 to 22, so
// renumbering entries does not affect them, but replacing a target instance does.
GAME_ROOM_OVERRIDE(map_market_hospital_2, 13, obj_lever, {"activate_inst_0"_v, 111550},
                   {"activate_inst_1"_v, 111551});
// Angle 90, against the 270 of traps 4 to 12.
GAME_ROOM_OVERRIDE(map_market_hospital_2, 14, obj_npc_sawTrap, {"move_start_angle"_v, 90});
GAME_ROOM_OVERRIDE(map_market_hospital_2, 15, obj_nightDoor, {"target_room"_v, 99},
                   {"key_numb"_v, 0});
GAME_ROOM_OVERRIDE(map_market_hospital_2, 16, obj_humanHospital_lamp, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.4});
GAME_ROOM_OVERRIDE(map_market_hospital_2, 17, obj_humanHospital_lamp, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.4});
GAME_ROOM_OVERRIDE(map_market_hospital_2, 18, obj_humanHospital_lamp, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.4});
GAME_ROOM_OVERRIDE(map_market_hospital_2, 19, obj_humanHospital_lamp, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.4});
GAME_ROOM_OVERRIDE(map_market_hospital_2, 20, obj_humanHospital_lamp, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.4});
// Entries 21 and 22 drop to a strength of 0.1, a quarter of the 0.4 of the other six lamps, and
// leave light_scale out.
GAME_ROOM_OVERRIDE(map_market_hospital_2, 21, obj_humanHospital_lamp,
                   {"max_light_strangth"_v, 0.1});
GAME_ROOM_OVERRIDE(map_market_hospital_2, 22, obj_humanHospital_lamp,
                   {"max_light_strangth"_v, 0.1});

}  // namespace game
