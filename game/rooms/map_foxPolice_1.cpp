// The creation entries of map_foxPolice_1, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Gives the light, music, doors, levers, lamps, texts and other customised instances the values
// they start with, each as pairs of a name and a value. Instances are tied together by id numbers:
// a lever or trigger box names what it acts on, and the toggle sign controller names both its
// inputs and its target. Renumbering an instance therefore means following its id through the
// entries that mention it. The entries are counted from 0 to 35 without a gap.
GAME_ROOM_OVERRIDE(map_foxPolice_1, 0, obj_light_manager, {"shadow_alpha"_v, 0},
                   {"target_shadow_alpha"_v, 0.7});
GAME_ROOM_OVERRIDE(map_foxPolice_1, 1, obj_filed_bgm, {"bgm_asset_index"_v, 131});
GAME_ROOM_OVERRIDE(map_foxPolice_1, 2, obj_nightDoor, {"key_numb"_v, 0}, {"target_room"_v, 3});
GAME_ROOM_OVERRIDE(map_foxPolice_1, 3, obj_text_selfTalk_1, {"context_id"_v, "text_2"});
GAME_ROOM_OVERRIDE(map_foxPolice_1, 4, obj_lever, {"activate_inst_0"_v, 106822});
GAME_ROOM_OVERRIDE(map_foxPolice_1, 5, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.2},
                   {"light_scale"_v, 0.9});
GAME_ROOM_OVERRIDE(map_foxPolice_1, 6, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 0.9});
GAME_ROOM_OVERRIDE(map_foxPolice_1, 7, obj_lever, {"activate_inst_0"_v, 106821});
GAME_ROOM_OVERRIDE(map_foxPolice_1, 8, obj_chest, {"item_name"_v, obj_item_hammer});
GAME_ROOM_OVERRIDE(map_foxPolice_1, 9, obj_lever, {"activate_inst_0"_v, 106817});
// Shares its target with lever 7, as both name 106821. A lever inverts its target's `activate`, so
// if that starts off, a pull of one lever turns it on and a pull of the other turns it off again.
GAME_ROOM_OVERRIDE(map_foxPolice_1, 10, obj_lever, {"activate_inst_0"_v, 106821});
GAME_ROOM_OVERRIDE(map_foxPolice_1, 11, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.2},
                   {"light_scale"_v, 0.9}, {"light_wiggle_range"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_1, 12, obj_foxPolice_lamp_day, {"light_wiggle_range"_v, 0.05},
                   {"light_color"_v, RoomColour{0xFFCC3900}});
GAME_ROOM_OVERRIDE(map_foxPolice_1, 13, obj_foxPolice_lamp_day, {"light_wiggle_range"_v, 0.05},
                   {"light_color"_v, RoomColour{0xFFCC3900}});
GAME_ROOM_OVERRIDE(map_foxPolice_1, 14, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.2},
                   {"light_scale"_v, 0.9}, {"light_wiggle_range"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_1, 15, obj_trigerBox, {"activate_inst"_v, 106784});
GAME_ROOM_OVERRIDE(map_foxPolice_1, 16, obj_gui_tuto_keyGuide, {"text_key_id"_v, "crouch_inDust"},
                   {"keyboard_guide_id"_v, "crouch"});
GAME_ROOM_OVERRIDE(map_foxPolice_1, 17, obj_npc_ghost_skel, {"ghost_alpha"_v, 0.7});
GAME_ROOM_OVERRIDE(map_foxPolice_1, 18, obj_npc_ghost_skel, {"ghost_alpha"_v, 0.7});
GAME_ROOM_OVERRIDE(map_foxPolice_1, 19, obj_text_selfTalk_1, {"context_id"_v, "text_2"});
GAME_ROOM_OVERRIDE(map_foxPolice_1, 20, obj_trigerBox, {"activate_inst"_v, 106785});
GAME_ROOM_OVERRIDE(map_foxPolice_1, 21, obj_gui_tuto_keyGuide, {"text_key_id"_v, "crouch_inDust"},
                   {"keyboard_guide_id"_v, "crouch"});
// Levers 22 to 24 name the three ids that the controller in entry 25 takes as inputs, so an id
// changed here has to change there too.
GAME_ROOM_OVERRIDE(map_foxPolice_1, 22, obj_lever, {"activate_inst_0"_v, 106849});
GAME_ROOM_OVERRIDE(map_foxPolice_1, 23, obj_lever, {"activate_inst_0"_v, 106848});
GAME_ROOM_OVERRIDE(map_foxPolice_1, 24, obj_lever, {"activate_inst_0"_v, 106850});
// The inputs do not follow the order of the levers: input_inst_0 is 106848, the target of lever
// 23, input_inst_1 is 106849, the target of lever 22, and input_inst_2 is 106850, the target of
// lever 24.
GAME_ROOM_OVERRIDE(map_foxPolice_1, 25, obj_toggleSign_controller, {"input_inst_0"_v, 106848},
                   {"input_inst_1"_v, 106849}, {"input_inst_2"_v, 106850},
                   {"activate_inst"_v, 106844});
GAME_ROOM_OVERRIDE(map_foxPolice_1, 26, obj_foxPolice_lamp_day, {"light_scale"_v, 3},
                   {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_1, 27, obj_foxPolice_lamp_day, {"light_scale"_v, 3},
                   {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_1, 28, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_1, 29, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 0.9});
// With the strength alone set, light_scale stays at what the lamp's type gives it, which need not
// be the 0.9 written for entry 29.
GAME_ROOM_OVERRIDE(map_foxPolice_1, 30, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_1, 31, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_1, 32, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_1, 33, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_1, 34, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_1, 35, obj_map_title, {"text_key_id"_v, "FoxPoliceDepartment"});

}  // namespace game
