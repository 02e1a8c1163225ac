// The creation entries of map_market_hospital_3, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Gives the placed instances of map_market_hospital_3 their own field values through entries
// numbered 0 to 45. Almost all of it is traps, entries 4 to 44, in groups set apart by whether
// they give an angle, a speed or both. One lever points at four other instances by number, and a
// single lamp closes the list. The entries hold no reference to one another, so a group exists
// only as a run of equal values and must be edited entry by entry.
GAME_ROOM_OVERRIDE(map_market_hospital_3, 0, obj_light_manager, {"shadow_alpha"_v, 0.5},
                   {"target_shadow_alpha"_v, 0.5});
GAME_ROOM_OVERRIDE(map_market_hospital_3, 1, obj_filed_bgm, {"bgm_asset_index"_v, 60});
// Four targets in the keys activate_inst_0 to activate_inst_3. The last two are not in rising
// order: key 2 holds 110544 and key 3 holds 110543. Read each key on its own instead of counting
// up from the first number.
GAME_ROOM_OVERRIDE(map_market_hospital_3, 2, obj_lever, {"activate_inst_0"_v, 110541},
                   {"activate_inst_1"_v, 110542}, {"activate_inst_2"_v, 110544},
                   {"activate_inst_3"_v, 110543});
// The pairs stand in the other order than in most hospital rooms, key_numb before target_room; the
// names carry the meaning, so here the key value is 1 and the room is 81.
GAME_ROOM_OVERRIDE(map_market_hospital_3, 3, obj_nightDoor, {"key_numb"_v, 1},
                   {"target_room"_v, 81});
// Traps 4 to 7 set both values, angle 180 and speed 7, the same as the angled groups from entry 24
// on.
GAME_ROOM_OVERRIDE(map_market_hospital_3, 4, obj_npc_sawTrap, {"move_start_angle"_v, 180},
                   {"move_start_speed"_v, 7});
GAME_ROOM_OVERRIDE(map_market_hospital_3, 5, obj_npc_sawTrap, {"move_start_angle"_v, 180},
                   {"move_start_speed"_v, 7});
GAME_ROOM_OVERRIDE(map_market_hospital_3, 6, obj_npc_sawTrap, {"move_start_angle"_v, 180},
                   {"move_start_speed"_v, 7});
GAME_ROOM_OVERRIDE(map_market_hospital_3, 7, obj_npc_sawTrap, {"move_start_angle"_v, 180},
                   {"move_start_speed"_v, 7});
// Traps 8 to 14 have the angle of 180 but no speed. Changing the 7 of their neighbours leaves
// these seven as they are.
GAME_ROOM_OVERRIDE(map_market_hospital_3, 8, obj_npc_sawTrap, {"move_start_angle"_v, 180});
GAME_ROOM_OVERRIDE(map_market_hospital_3, 9, obj_npc_sawTrap, {"move_start_angle"_v, 180});
GAME_ROOM_OVERRIDE(map_market_hospital_3, 10, obj_npc_sawTrap, {"move_start_angle"_v, 180});
GAME_ROOM_OVERRIDE(map_market_hospital_3, 11, obj_npc_sawTrap, {"move_start_angle"_v, 180});
GAME_ROOM_OVERRIDE(map_market_hospital_3, 12, obj_npc_sawTrap, {"move_start_angle"_v, 180});
GAME_ROOM_OVERRIDE(map_market_hospital_3, 13, obj_npc_sawTrap, {"move_start_angle"_v, 180});
GAME_ROOM_OVERRIDE(map_market_hospital_3, 14, obj_npc_sawTrap, {"move_start_angle"_v, 180});
// Traps 15 to 20 are the only ones here with angle 90, and their speed of 15 is a little over
// twice the 7 used elsewhere in the room.
GAME_ROOM_OVERRIDE(map_market_hospital_3, 15, obj_npc_sawTrap, {"move_start_angle"_v, 90},
                   {"move_start_speed"_v, 15});
GAME_ROOM_OVERRIDE(map_market_hospital_3, 16, obj_npc_sawTrap, {"move_start_angle"_v, 90},
                   {"move_start_speed"_v, 15});
GAME_ROOM_OVERRIDE(map_market_hospital_3, 17, obj_npc_sawTrap, {"move_start_angle"_v, 90},
                   {"move_start_speed"_v, 15});
GAME_ROOM_OVERRIDE(map_market_hospital_3, 18, obj_npc_sawTrap, {"move_start_angle"_v, 90},
                   {"move_start_speed"_v, 15});
GAME_ROOM_OVERRIDE(map_market_hospital_3, 19, obj_npc_sawTrap, {"move_start_angle"_v, 90},
                   {"move_start_speed"_v, 15});
GAME_ROOM_OVERRIDE(map_market_hospital_3, 20, obj_npc_sawTrap, {"move_start_angle"_v, 90},
                   {"move_start_speed"_v, 15});
// From here to entry 44 the traps alternate in threes, all at speed 7: three without an angle,
// then three with 180. That makes eight groups, so 21 to 23 have no angle, 24 to 26 have 180, 27
// to 29 have none, and so on up to 42 to 44 with 180. Adding or dropping a single trap shifts this
// pattern for the entries after it.
GAME_ROOM_OVERRIDE(map_market_hospital_3, 21, obj_npc_sawTrap, {"move_start_speed"_v, 7});
GAME_ROOM_OVERRIDE(map_market_hospital_3, 22, obj_npc_sawTrap, {"move_start_speed"_v, 7});
GAME_ROOM_OVERRIDE(map_market_hospital_3, 23, obj_npc_sawTrap, {"move_start_speed"_v, 7});
GAME_ROOM_OVERRIDE(map_market_hospital_3, 24, obj_npc_sawTrap, {"move_start_angle"_v, 180},
                   {"move_start_speed"_v, 7});
GAME_ROOM_OVERRIDE(map_market_hospital_3, 25, obj_npc_sawTrap, {"move_start_angle"_v, 180},
                   {"move_start_speed"_v, 7});
GAME_ROOM_OVERRIDE(map_market_hospital_3, 26, obj_npc_sawTrap, {"move_start_angle"_v, 180},
                   {"move_start_speed"_v, 7});
GAME_ROOM_OVERRIDE(map_market_hospital_3, 27, obj_npc_sawTrap, {"move_start_speed"_v, 7});
GAME_ROOM_OVERRIDE(map_market_hospital_3, 28, obj_npc_sawTrap, {"move_start_speed"_v, 7});
GAME_ROOM_OVERRIDE(map_market_hospital_3, 29, obj_npc_sawTrap, {"move_start_speed"_v, 7});
GAME_ROOM_OVERRIDE(map_market_hospital_3, 30, obj_npc_sawTrap, {"move_start_angle"_v, 180},
                   {"move_start_speed"_v, 7});
GAME_ROOM_OVERRIDE(map_market_hospital_3, 31, obj_npc_sawTrap, {"move_start_angle"_v, 180},
                   {"move_start_speed"_v, 7});
GAME_ROOM_OVERRIDE(map_market_hospital_3, 32, obj_npc_sawTrap, {"move_start_angle"_v, 180},
                   {"move_start_speed"_v, 7});
// Fifth group of three, without an angle. Leaving the key out differs from writing 180 or 0: the
// room gives these traps no angle at all.
GAME_ROOM_OVERRIDE(map_market_hospital_3, 33, obj_npc_sawTrap, {"move_start_speed"_v, 7});
GAME_ROOM_OVERRIDE(map_market_hospital_3, 34, obj_npc_sawTrap, {"move_start_speed"_v, 7});
GAME_ROOM_OVERRIDE(map_market_hospital_3, 35, obj_npc_sawTrap, {"move_start_speed"_v, 7});
GAME_ROOM_OVERRIDE(map_market_hospital_3, 36, obj_npc_sawTrap, {"move_start_angle"_v, 180},
                   {"move_start_speed"_v, 7});
GAME_ROOM_OVERRIDE(map_market_hospital_3, 37, obj_npc_sawTrap, {"move_start_angle"_v, 180},
                   {"move_start_speed"_v, 7});
GAME_ROOM_OVERRIDE(map_market_hospital_3, 38, obj_npc_sawTrap, {"move_start_angle"_v, 180},
                   {"move_start_speed"_v, 7});
GAME_ROOM_OVERRIDE(map_market_hospital_3, 39, obj_npc_sawTrap, {"move_start_speed"_v, 7});
GAME_ROOM_OVERRIDE(map_market_hospital_3, 40, obj_npc_sawTrap, {"move_start_speed"_v, 7});
GAME_ROOM_OVERRIDE(map_market_hospital_3, 41, obj_npc_sawTrap, {"move_start_speed"_v, 7});
GAME_ROOM_OVERRIDE(map_market_hospital_3, 42, obj_npc_sawTrap, {"move_start_angle"_v, 180},
                   {"move_start_speed"_v, 7});
GAME_ROOM_OVERRIDE(map_market_hospital_3, 43, obj_npc_sawTrap, {"move_start_angle"_v, 180},
                   {"move_start_speed"_v, 7});
// Last trap of the eighth group, which ends the alternation on an angled three.
GAME_ROOM_OVERRIDE(map_market_hospital_3, 44, obj_npc_sawTrap, {"move_start_angle"_v, 180},
                   {"move_start_speed"_v, 7});
// The only lamp entry of the room, and it sets four values. Its scale of 0.1 is the smallest given
// to a lamp in the hospital rooms here, while its strength of 0.8 is above the 0.1 to 0.4 that
// most of them use.
GAME_ROOM_OVERRIDE(map_market_hospital_3, 45, obj_humanHospital_lamp,
                   {"light_color"_v, RoomColour{0xFA0000FF}}, {"light_wiggle_range"_v, 0.24},
                   {"max_light_strangth"_v, 0.8}, {"light_scale"_v, 0.1});

}  // namespace game
