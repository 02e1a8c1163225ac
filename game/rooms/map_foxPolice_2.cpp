// The creation entries of map_foxPolice_2, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Sets the starting values of a room built largely around levers. Some levers name one target,
// others two or four, and three of them name the ids that a toggle sign controller reads as its
// inputs. Those links are bare instance ids, so both ends have to be kept in step by hand.
GAME_ROOM_OVERRIDE(map_foxPolice_2, 0, obj_light_manager, {"shadow_alpha"_v, 0},
                   {"target_shadow_alpha"_v, 0.7});
GAME_ROOM_OVERRIDE(map_foxPolice_2, 1, obj_filed_bgm, {"bgm_asset_index"_v, 131});
GAME_ROOM_OVERRIDE(map_foxPolice_2, 2, obj_nightDoor, {"key_numb"_v, 1}, {"target_room"_v, 22});
GAME_ROOM_OVERRIDE(map_foxPolice_2, 3, obj_text_selfTalk_1, {"context_id"_v, "text_3"});
GAME_ROOM_OVERRIDE(map_foxPolice_2, 4, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.2},
                   {"light_scale"_v, 0.9});
GAME_ROOM_OVERRIDE(map_foxPolice_2, 5, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 0.9});
GAME_ROOM_OVERRIDE(map_foxPolice_2, 6, obj_lever, {"activate_inst_0"_v, 100346});
GAME_ROOM_OVERRIDE(map_foxPolice_2, 7, obj_lever, {"activate_inst_0"_v, 100349},
                   {"activate_inst_1"_v, 100350});
GAME_ROOM_OVERRIDE(map_foxPolice_2, 8, obj_npc_sawTrap, {"move_start_angle"_v, 90},
                   {"move_start_speed"_v, 6});
GAME_ROOM_OVERRIDE(map_foxPolice_2, 9, obj_lever, {"activate_inst_0"_v, 100354},
                   {"activate_inst_1"_v, 100355});
// Differs from the saw trap in entry 8 by its speed, 9 against 6; the start angle is 90 for both.
GAME_ROOM_OVERRIDE(map_foxPolice_2, 10, obj_npc_sawTrap, {"move_start_angle"_v, 90},
                   {"move_start_speed"_v, 9});
GAME_ROOM_OVERRIDE(map_foxPolice_2, 11, obj_lever, {"activate_inst_0"_v, 100367});
GAME_ROOM_OVERRIDE(map_foxPolice_2, 12, obj_lever, {"activate_inst_0"_v, 100368});
// The slot is told by the number in the name, not by the place in the list: slot 0 is 100360
// although slot 1 is written first.
GAME_ROOM_OVERRIDE(map_foxPolice_2, 13, obj_lever, {"activate_inst_1"_v, 100361},
                   {"activate_inst_0"_v, 100360});
GAME_ROOM_OVERRIDE(map_foxPolice_2, 14, obj_lever, {"activate_inst_0"_v, 100369});
GAME_ROOM_OVERRIDE(map_foxPolice_2, 15, obj_lever, {"activate_inst_1"_v, 100364},
                   {"activate_inst_0"_v, 100363});
// Its inputs are the targets of levers 11, 12 and 14. Lever 13 stands between them in the count
// but acts on 100360 and 100361, so it does not feed this controller.
GAME_ROOM_OVERRIDE(map_foxPolice_2, 16, obj_toggleSign_controller, {"activate_inst"_v, 100347},
                   {"input_inst_0"_v, 100367}, {"input_inst_1"_v, 100368},
                   {"input_inst_2"_v, 100369});
GAME_ROOM_OVERRIDE(map_foxPolice_2, 17, obj_text_selfTalk_1, {"context_id"_v, "text_4"});
GAME_ROOM_OVERRIDE(map_foxPolice_2, 18, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.2},
                   {"light_scale"_v, 0.9});
GAME_ROOM_OVERRIDE(map_foxPolice_2, 19, obj_text_selfTalk_1, {"context_id"_v, "aboutDoor"});
GAME_ROOM_OVERRIDE(map_foxPolice_2, 20, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 0.9});
// The last two ids are crossed: slot 2 holds 100378 and slot 3 holds 100377.
GAME_ROOM_OVERRIDE(map_foxPolice_2, 21, obj_lever, {"activate_inst_0"_v, 100375},
                   {"activate_inst_1"_v, 100376}, {"activate_inst_2"_v, 100378},
                   {"activate_inst_3"_v, 100377});
GAME_ROOM_OVERRIDE(map_foxPolice_2, 22, obj_npc_ghost_skel, {"ghost_alpha"_v, 0.6});

}  // namespace game
