// The creation entries of map_market_hospital_2_3, one per placed instance that the room
// customises.
#include "game/core/Game.h"

namespace game
{

// Gives the placed instances of map_market_hospital_2_3 their own field values through entries
// numbered 0 to 47. The traps come first, in groups that differ by angle and speed, and the lamps
// fill the end from 31 on. Between them stand levers, item entries and rabbits, which are linked
// by what they name: levers by instance number, the others by item object. Values common to a
// group are repeated in each entry, so a group has to be edited entry by entry.
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 0, obj_light_manager, {"shadow_alpha"_v, 0.6},
                   {"target_shadow_alpha"_v, 0.6});
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 1, obj_filed_bgm, {"bgm_asset_index"_v, 60});
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 2, obj_nightDoor, {"target_room"_v, 26},
                   {"key_numb"_v, 1});
// Traps 3 to 14 all have speed 7 and go in threes: 3 to 5 without an angle, 6 to 8 with 180, 9 to
// 11 without, 12 to 14 with 180. A trap moved between groups needs its angle pair added or
// removed, not just a new index.
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 3, obj_npc_sawTrap, {"move_start_speed"_v, 7});
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 4, obj_npc_sawTrap, {"move_start_speed"_v, 7});
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 5, obj_npc_sawTrap, {"move_start_speed"_v, 7});
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 6, obj_npc_sawTrap, {"move_start_angle"_v, 180},
                   {"move_start_speed"_v, 7});
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 7, obj_npc_sawTrap, {"move_start_angle"_v, 180},
                   {"move_start_speed"_v, 7});
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 8, obj_npc_sawTrap, {"move_start_angle"_v, 180},
                   {"move_start_speed"_v, 7});
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 9, obj_npc_sawTrap, {"move_start_speed"_v, 7});
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 10, obj_npc_sawTrap, {"move_start_speed"_v, 7});
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 11, obj_npc_sawTrap, {"move_start_speed"_v, 7});
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 12, obj_npc_sawTrap, {"move_start_angle"_v, 180},
                   {"move_start_speed"_v, 7});
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 13, obj_npc_sawTrap, {"move_start_angle"_v, 180},
                   {"move_start_speed"_v, 7});
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 14, obj_npc_sawTrap, {"move_start_angle"_v, 180},
                   {"move_start_speed"_v, 7});
// Traps 15 to 17 keep the angle of 180 but set no speed, so neither the 7 before them nor the 11
// after them applies.
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 15, obj_npc_sawTrap, {"move_start_angle"_v, 180});
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 16, obj_npc_sawTrap, {"move_start_angle"_v, 180});
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 17, obj_npc_sawTrap, {"move_start_angle"_v, 180});
// The room's three levers, 18, 27 and 28, name one target each: 103890, 103896 and 103897. They
// are spread through the numbering, so check all three when a target instance is replaced.
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 18, obj_lever, {"activate_inst_0"_v, 103890});
// Traps 19 to 23 are five equal entries with angle 180 and speed 11, the highest speed set in this
// room.
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 19, obj_npc_sawTrap, {"move_start_angle"_v, 180},
                   {"move_start_speed"_v, 11});
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 20, obj_npc_sawTrap, {"move_start_angle"_v, 180},
                   {"move_start_speed"_v, 11});
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 21, obj_npc_sawTrap, {"move_start_angle"_v, 180},
                   {"move_start_speed"_v, 11});
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 22, obj_npc_sawTrap, {"move_start_angle"_v, 180},
                   {"move_start_speed"_v, 11});
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 23, obj_npc_sawTrap, {"move_start_angle"_v, 180},
                   {"move_start_speed"_v, 11});
// Sets an item and a count but no activate_limit, as does entry 25, so the room puts no limit of
// its own on either. The carrot named here is also the input item of rabbits 26 and 30.
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 24, obj_itemSpowner, {"item"_v, obj_item_carrot},
                   {"item_numb"_v, 9});
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 25, obj_itemSpowner, {"item"_v, obj_item_arrow},
                   {"item_numb"_v, 7});
// A rabbit entry describes a trade: the item it takes, the item it returns and a limit. This one
// takes a carrot, returns a knife and has a limit of 3; entry 30 is the same trade with a limit of
// 4.
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 26, obj_npc_rabbit, {"input_item"_v, obj_item_carrot},
                   {"return_item"_v, obj_item_knife}, {"item_change_limit"_v, 3});
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 27, obj_lever, {"activate_inst_0"_v, 103896});
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 28, obj_lever, {"activate_inst_0"_v, 103897});
// The same return item for a different input, meat, which no other entry of this room names. Its
// limit of 6 is the highest of the three rabbits.
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 29, obj_npc_rabbit, {"input_item"_v, obj_item_meat},
                   {"return_item"_v, obj_item_knife}, {"item_change_limit"_v, 6});
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 30, obj_npc_rabbit, {"input_item"_v, obj_item_carrot},
                   {"return_item"_v, obj_item_knife}, {"item_change_limit"_v, 4});
// Lamps 31 to 47 use three settings in no regular order: scale 3 with strength 0.3 (seven lamps),
// scale 4 with 0.2 (33 and 39), and strength 0.3 with no scale (eight lamps). Go by the index, not
// by the neighbour, when changing one.
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 31, obj_humanHospital_lamp, {"light_scale"_v, 3},
                   {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 32, obj_humanHospital_lamp,
                   {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 33, obj_humanHospital_lamp, {"light_scale"_v, 4},
                   {"max_light_strangth"_v, 0.2});
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 34, obj_humanHospital_lamp,
                   {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 35, obj_humanHospital_lamp,
                   {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 36, obj_humanHospital_lamp,
                   {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 37, obj_humanHospital_lamp,
                   {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 38, obj_humanHospital_lamp,
                   {"max_light_strangth"_v, 0.3});
// The second of the two lamps with scale 4; its strength of 0.2 is below the 0.3 of the lamps
// around it.
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 39, obj_humanHospital_lamp, {"light_scale"_v, 4},
                   {"max_light_strangth"_v, 0.2});
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 40, obj_humanHospital_lamp, {"light_scale"_v, 3},
                   {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 41, obj_humanHospital_lamp,
                   {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 42, obj_humanHospital_lamp, {"light_scale"_v, 3},
                   {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 43, obj_humanHospital_lamp, {"light_scale"_v, 3},
                   {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 44, obj_humanHospital_lamp, {"light_scale"_v, 3},
                   {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 45, obj_humanHospital_lamp,
                   {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 46, obj_humanHospital_lamp, {"light_scale"_v, 3},
                   {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_market_hospital_2_3, 47, obj_humanHospital_lamp, {"light_scale"_v, 3},
                   {"max_light_strangth"_v, 0.3});

}  // namespace game
