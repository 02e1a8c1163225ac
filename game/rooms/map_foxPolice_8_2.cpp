// The creation entries of map_foxPolice_8_2, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Configures thirty-one instances, numbered 0 to 30, where progress is expressed through counts
// and ids. Dead humans and sick frankens carry activate_flowerNumb with 1 or 2, the magic doors
// ask for a key_numb of 3, and three levers point at one instance each. Fourteen day lamps share
// one set of values, written out in full each time. Apart from the ids held by the levers, the
// entries hold no reference to one another.
GAME_ROOM_OVERRIDE(map_foxPolice_8_2, 0, obj_filed_bgm, {"bgm_asset_index"_v, 137},
                   {"bgm_monsterTheme"_v, 100});
// The key number is an explicit 0, not a missing key, so removing the pair would hand the value
// back to whatever the object has by itself.
GAME_ROOM_OVERRIDE(map_foxPolice_8_2, 1, obj_nightDoor, {"target_room"_v, 65}, {"key_numb"_v, 0});
// Lamps 2 to 4 and 6 to 16 are identical. The light manager sits at number 5 between them, so an
// edit by number range must step over it.
GAME_ROOM_OVERRIDE(map_foxPolice_8_2, 2, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_8_2, 3, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_8_2, 4, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 2});
// The alphas are int literals here and doubles such as 0.6 in map_foxPolice_8_1, so a reader of
// these values cannot count on one numeric type.
GAME_ROOM_OVERRIDE(map_foxPolice_8_2, 5, obj_light_manager, {"shadow_alpha"_v, 1},
                   {"target_shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_foxPolice_8_2, 6, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_8_2, 7, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_8_2, 8, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_8_2, 9, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_8_2, 10, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_8_2, 11, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_8_2, 12, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_8_2, 13, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_8_2, 14, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_8_2, 15, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_8_2, 16, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 2});
// The flower numbers form two groups. Instances 17, 23 and 27 have 1, while 18 and 19 have 2, so
// raising this value to 2 would move it from the first group to the second.
GAME_ROOM_OVERRIDE(map_foxPolice_8_2, 17, obj_npc_deadHuman_parent, {"activate_flowerNumb"_v, 1});
GAME_ROOM_OVERRIDE(map_foxPolice_8_2, 18, obj_npc_deadHuman_parent, {"activate_flowerNumb"_v, 2});
// Uses activate_flowerNumb where the frankens of map_foxPolice_8_1 use activate_buttonNumb. An
// entry copied between the rooms has to change the key, not just the number.
GAME_ROOM_OVERRIDE(map_foxPolice_8_2, 19, obj_npc_franken_sick, {"activate_flowerNumb"_v, 2},
                   {"difficulty_destroy"_v, true});
// This rabbit and the next two set only the flag. No item exchange is configured for them in this
// room.
GAME_ROOM_OVERRIDE(map_foxPolice_8_2, 20, obj_npc_rabbit, {"difficulty_destroy"_v, true});
GAME_ROOM_OVERRIDE(map_foxPolice_8_2, 21, obj_npc_rabbit, {"difficulty_destroy"_v, true});
GAME_ROOM_OVERRIDE(map_foxPolice_8_2, 22, obj_npc_rabbit, {"difficulty_destroy"_v, true});
GAME_ROOM_OVERRIDE(map_foxPolice_8_2, 23, obj_npc_franken_sick, {"activate_flowerNumb"_v, 1},
                   {"difficulty_destroy"_v, true});
// Each of the three levers fills slot _0 with its own id, 105581 to 105583, so no two levers share
// a target.
GAME_ROOM_OVERRIDE(map_foxPolice_8_2, 24, obj_lever, {"activate_inst_0"_v, 105581});
GAME_ROOM_OVERRIDE(map_foxPolice_8_2, 25, obj_lever, {"activate_inst_0"_v, 105582});
GAME_ROOM_OVERRIDE(map_foxPolice_8_2, 26, obj_lever, {"activate_inst_0"_v, 105583});
GAME_ROOM_OVERRIDE(map_foxPolice_8_2, 27, obj_npc_deadHuman_parent, {"activate_flowerNumb"_v, 1});
// All three magic doors have the same 3 but hold it separately. Changing one leaves the other two
// as they are.
GAME_ROOM_OVERRIDE(map_foxPolice_8_2, 28, obj_magicDoor_parent, {"key_numb"_v, 3});
GAME_ROOM_OVERRIDE(map_foxPolice_8_2, 29, obj_magicDoor_parent, {"key_numb"_v, 3});
GAME_ROOM_OVERRIDE(map_foxPolice_8_2, 30, obj_magicDoor_parent, {"key_numb"_v, 3});

}  // namespace game
