// The creation entries of map_foxPolice_5_3, one per placed instance that the room customises.
#include "game/core/Game.h"
#include "game/core/RoomLinks.h"

namespace game
{

// Both values are 0, so the shadow starts at its target and that target is no shadow at all.
GAME_ROOM_OVERRIDE(map_foxPolice_5_3, 0, obj_light_manager, {"shadow_alpha"_v, 0},
                   {"target_shadow_alpha"_v, 0});
GAME_ROOM_OVERRIDE(map_foxPolice_5_3, 1, obj_filed_bgm, {"bgm_asset_index"_v, 131},
                   {"bgm_monsterTheme"_v, 100});
GAME_ROOM_OVERRIDE(map_foxPolice_5_3, 2, obj_door_parent, {"input_item"_v, obj_item_key},
                   {"lock"_v, true});
GAME_ROOM_OVERRIDE(map_foxPolice_5_3, 3, obj_pot, {"item_change_limit_0"_v, 2},
                   {"item_change_limit_1"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_5_3, 4, obj_npc_deadHuman_parent, {"activate_flowerNumb"_v, 2});
// The three inputs are the ids that the levers of entries 14, 15 and 16 name, so the chain runs
// from a lever through its input to this controller, and from here to 108161. An id changed here
// must change in the matching lever too.
GAME_ROOM_OVERRIDE(map_foxPolice_5_3, 5, obj_toggleSign_controller, {"input_inst_0"_v, 108162},
                   {"input_inst_1"_v, 108163}, {"input_inst_2"_v, 108164},
                   {"activate_inst"_v, 108161});
GAME_ROOM_OVERRIDE(map_foxPolice_5_3, 6, obj_nightDoor, {"target_room"_v, 2}, {"key_numb"_v, 1});
GAME_ROOM_OVERRIDE(map_foxPolice_5_3, 7, obj_foxPolice_lamp_day, {"light_wiggle_range"_v, 0});
// This rabbit is an exchange: yellow plask in, blue plask out, with a limit of 2. The rabbit of
// entry 18 takes meat with a limit of 4 and has no return_item set.
GAME_ROOM_OVERRIDE(map_foxPolice_5_3, 8, obj_npc_rabbit, {"return_item"_v, obj_item_plask_blue},
                   {"input_item"_v, obj_item_plask_yellow}, {"item_change_limit"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_5_3, 9, obj_npc_franken_sick, {"difficulty_destroy"_v, true});
GAME_ROOM_OVERRIDE(map_foxPolice_5_3, 10, obj_npc_deadHuman_parent, {"activate_buttonNumb"_v, 1});
// Both thresholds are set on this instance, one button and one flower, whereas entry 10 sets only
// the button and entry 4 only the flowers.
GAME_ROOM_OVERRIDE(map_foxPolice_5_3, 11, obj_npc_deadHuman_parent, {"activate_buttonNumb"_v, 1},
                   {"activate_flowerNumb"_v, 1});
// Four flesh walls, entries 12, 13, 21 and 22, carry the same target_id. That id is also declared
// in GAME_ROOM_LINKS_UNSPECIFIED at the end of the room, so a new value has to be written in all
// five places.
GAME_ROOM_OVERRIDE(map_foxPolice_5_3, 12, obj_fleshWall, {"target_id"_v, 108173});
GAME_ROOM_OVERRIDE(map_foxPolice_5_3, 13, obj_fleshWall, {"target_id"_v, 108173});
// Each of the three levers fills slot 1, not slot 0, with one controller input: 108162 here, then
// 108163 and 108164.
GAME_ROOM_OVERRIDE(map_foxPolice_5_3, 14, obj_lever, {"activate_inst_1"_v, 108162});
GAME_ROOM_OVERRIDE(map_foxPolice_5_3, 15, obj_lever, {"activate_inst_1"_v, 108163});
GAME_ROOM_OVERRIDE(map_foxPolice_5_3, 16, obj_lever, {"activate_inst_1"_v, 108164});
// The item is given as a string, so the compiler does not catch a misspelt name as it would with
// the bare obj_item_meat of the next entry.
GAME_ROOM_OVERRIDE(map_foxPolice_5_3, 17, obj_item_sack, {"item_name"_v, "obj_item_syringe_empty"},
                   {"item_numb"_v, 3});
GAME_ROOM_OVERRIDE(map_foxPolice_5_3, 18, obj_npc_rabbit, {"input_item"_v, obj_item_meat},
                   {"item_change_limit"_v, 4});
GAME_ROOM_OVERRIDE(map_foxPolice_5_3, 19, obj_npc_franken_sick, {"activate_buttonNumb"_v, 1},
                   {"difficulty_destroy"_v, true});
GAME_ROOM_OVERRIDE(map_foxPolice_5_3, 20, obj_item_sack, {"item_name"_v, "obj_item_knife"},
                   {"item_numb"_v, 1});
GAME_ROOM_OVERRIDE(map_foxPolice_5_3, 21, obj_fleshWall, {"target_id"_v, 108173});
GAME_ROOM_OVERRIDE(map_foxPolice_5_3, 22, obj_fleshWall, {"target_id"_v, 108173});
GAME_ROOM_OVERRIDE(map_foxPolice_5_3, 23, obj_npc_deadHuman_parent, {"activate_flowerNumb"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_5_3, 24, obj_npc_deadHuman_parent, {"activate_flowerNumb"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_5_3, 25, obj_npc_deadHuman_parent, {"activate_flowerNumb"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_5_3, 26, obj_npc_deadHuman_parent, {"activate_flowerNumb"_v, 2});

// Not told by the room's data: what the flesh walls are bound to.
GAME_ROOM_LINKS_UNSPECIFIED(map_foxPolice_5_3, 108173);

}  // namespace game
