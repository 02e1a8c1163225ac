// The creation entries of map_foxPolice_8_1, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Customises forty-four instances, numbered 0 to 43, of which many are conditional. Flesh lamps,
// sick frankens and a dead human carry activate_buttonNumb, a number of 2 or 3, and several
// entries also carry the flag difficulty_destroy. Levers and human doors reach their partners by
// instance id, the night door reaches its room by number, and rabbits, sacks and a chest name
// items. The many day lamps differ mostly in which of their three light keys are present.
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 0, obj_light_manager, {"shadow_alpha"_v, 0.6},
                   {"target_shadow_alpha"_v, 0.6});
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 1, obj_filed_bgm, {"bgm_asset_index"_v, 137},
                   {"bgm_monsterTheme"_v, 100});
// The number 3 in key_numb is separate from the 2 that the magic door further down has under the
// same key, so each door is tuned on its own.
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 2, obj_nightDoor, {"key_numb"_v, 3}, {"target_room"_v, 48});
// Gives the count before the name, the reverse of the sacks in the other rooms. The keys identify
// the values, so 20 is still the amount and the quoted text the item.
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 3, obj_item_sack, {"item_numb"_v, 20},
                   {"item_name"_v, "obj_item_arrow"});
// Carries both conditions, a button number of 2 and the difficulty flag. Lamp 6 below has the same
// values, so the pair should be changed together.
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 4, obj_foxPolice_lamp_flesh, {"light_scale"_v, 3},
                   {"activate_buttonNumb"_v, 2}, {"difficulty_destroy"_v, true});
// The only entry in this room with a button number of 3; the others that set the key use 2.
// Lowering it to 2 would put this franken on the same number as the three near the end.
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 5, obj_npc_franken_sick, {"activate_buttonNumb"_v, 3},
                   {"difficulty_destroy"_v, true});
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 6, obj_foxPolice_lamp_flesh, {"light_scale"_v, 3},
                   {"activate_buttonNumb"_v, 2}, {"difficulty_destroy"_v, true});
// The spawner is given an object type, not an instance id, so this value does not depend on how
// the room's instances are numbered.
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 7, obj_monsterSpowner,
                   {"monster_obj"_v, obj_npc_fleshMonster_small});
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 8, obj_foxPolice_lamp_day, {"light_scale"_v, 5},
                   {"max_light_strangth"_v, 0.2}, {"light_color"_v, RoomColour{0xFFFCFFED}});
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 9, obj_chest, {"item_name"_v, obj_nightButton});
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 10, obj_npc_humanDoor, {"exit_inst"_v, 106378});
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 11, obj_item_sack, {"item_numb"_v, 20},
                   {"item_name"_v, "obj_item_arrow"});
// First of three rabbits that take meat, each with a different return: a hammer, a knife or an
// empty syringe. This one leaves difficulty_destroy unset.
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 12, obj_npc_rabbit, {"input_item"_v, obj_item_meat},
                   {"return_item"_v, obj_item_hammer}, {"item_change_limit"_v, 3});
// The flag is written out as false, while the hammer rabbit says nothing about it. The two are the
// same only if the object's own default is false too.
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 13, obj_npc_rabbit, {"input_item"_v, obj_item_meat},
                   {"return_item"_v, obj_item_knife}, {"item_change_limit"_v, 3},
                   {"difficulty_destroy"_v, false});
// This exchange has a limit of 5 where the other two have 3, and it is the only one of the three
// flagged true.
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 14, obj_npc_rabbit, {"return_item"_v, obj_item_syringe_empty},
                   {"input_item"_v, obj_item_meat}, {"item_change_limit"_v, 5},
                   {"difficulty_destroy"_v, true});
// Sets the flag alone. Input, return and limit are not given, so the values above do not carry
// over to this rabbit.
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 15, obj_npc_rabbit, {"difficulty_destroy"_v, true});
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 16, obj_lever, {"activate_inst_0"_v, 106380});
// Two targets on one lever, in slots _0 and _1. The lever before it fills only slot _0, so the
// number of targets varies from lever to lever.
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 17, obj_lever, {"activate_inst_0"_v, 106379},
                   {"activate_inst_1"_v, 106399});
// Sets the colour only. Nine lamps in this room are written this way, and their strength and scale
// are not decided here.
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 18, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}});
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 19, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}});
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 20, obj_npc_humanDoor, {"exit_inst"_v, 106382});
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 21, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.2});
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 22, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.2});
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 23, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3});
// The only fractional scale in the room, 1.1, together with a strength of 0.1. The value is a
// double, while the whole-number scales elsewhere are ints, so the value slot has to accept both.
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 24, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"light_scale"_v, 1.1},
                   {"max_light_strangth"_v, 0.1});
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 25, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}});
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 26, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}});
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 27, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}});
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 28, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.1});
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 29, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}});
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 30, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}});
// The one lamp of this colour with a large scale: 4, against 1.1 on lamp 24 and none stated on the
// rest.
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 31, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.2},
                   {"light_scale"_v, 4});
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 32, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}});
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 33, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 34, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}});
// The reverse of the colour-only lamps: a scale of 3 and no colour, so a search for 0xFFCC5A4D
// misses this lamp.
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 35, obj_foxPolice_lamp_day, {"light_scale"_v, 3});
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 36, obj_npc_franken_sick, {"activate_buttonNumb"_v, 2},
                   {"difficulty_destroy"_v, true});
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 37, obj_npc_franken_sick, {"activate_buttonNumb"_v, 2},
                   {"difficulty_destroy"_v, true});
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 38, obj_npc_franken_sick, {"activate_buttonNumb"_v, 2},
                   {"difficulty_destroy"_v, true});
// Shares the button number 2 with the three frankens above but has no difficulty_destroy, so only
// the button condition is set here.
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 39, obj_npc_deadHuman_parent, {"activate_buttonNumb"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 40, obj_magicDoor_parent, {"key_numb"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 41, obj_item_sack, {"item_name"_v, "obj_item_syringe_empty"});
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 42, obj_item_sack, {"item_numb"_v, 5},
                   {"item_name"_v, "obj_item_hammer"});
// Unlike the first two flesh lamps, this one has no button number and a scale of 2 instead of 3.
GAME_ROOM_OVERRIDE(map_foxPolice_8_1, 43, obj_foxPolice_lamp_flesh, {"light_scale"_v, 2},
                   {"difficulty_destroy"_v, true});

}  // namespace game
