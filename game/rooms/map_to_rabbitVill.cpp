// The creation entries of map_to_rabbitVill, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Registers one creation code entry at index 0 and overrides for the instances at 1 to 14. The
// creation code and the light manager's entry repeat the same darkness values. One ghost and two
// lights share a triger_inst, so they hang on the same instance.
GAME_ROOM_CREATION_CODE(map_to_rabbitVill, 0, 1, {"shadow_alpha"_v, 1},
                        {"target_shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_to_rabbitVill, 1, obj_light_manager, {"target_shadow_alpha"_v, 1},
                   {"shadow_alpha"_v, 1});
// The six lanterns set nothing but their strength, which runs from 0.3 to 0.6.
GAME_ROOM_OVERRIDE(map_to_rabbitVill, 2, obj_rabbitHouse_lantern_1, {"max_light_strangth"_v, 0.5});
GAME_ROOM_OVERRIDE(map_to_rabbitVill, 3, obj_rabbitHouse_lantern_1, {"max_light_strangth"_v, 0.5});
GAME_ROOM_OVERRIDE(map_to_rabbitVill, 4, obj_rabbitHouse_lantern_1, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_to_rabbitVill, 5, obj_rabbitHouse_lantern_1, {"max_light_strangth"_v, 0.6});
GAME_ROOM_OVERRIDE(map_to_rabbitVill, 6, obj_rabbitHouse_lantern_1, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_to_rabbitVill, 7, obj_rabbitHouse_lantern_1, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_to_rabbitVill, 8, obj_nightDoor, {"key_numb"_v, 1}, {"target_room"_v, 84});
// Names no interaction_obj, unlike the trigger box of map_stage2_end.
GAME_ROOM_OVERRIDE(map_to_rabbitVill, 9, obj_trigerBox, {"activate_inst"_v, 111321});
// Both variables hold "run" but are separate ids, one for the text and one for the keyboard guide.
GAME_ROOM_OVERRIDE(map_to_rabbitVill, 10, obj_gui_tuto_keyGuide, {"text_key_id"_v, "run"},
                   {"keyboard_guide_id"_v, "run"});
// 111352 also stands in the two light entries 13 and 14; a new number has to go into all three.
GAME_ROOM_OVERRIDE(map_to_rabbitVill, 11, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_glitch"},
                   {"triger_inst"_v, 111352});
GAME_ROOM_OVERRIDE(map_to_rabbitVill, 12, obj_text_selfTalk_1, {"context_id"_v, "IWillRevenge"});
GAME_ROOM_OVERRIDE(map_to_rabbitVill, 13, obj_light_preset,
                   {"image_blend"_v, RoomColour{0xFFFF9D82}}, {"max_light_strangth"_v, 1},
                   {"toggle_duration"_v, 4}, {"light_wiggle_range"_v, 0.1},
                   {"triger_inst"_v, 111352});
GAME_ROOM_OVERRIDE(map_to_rabbitVill, 14, obj_light_preset,
                   {"image_blend"_v, RoomColour{0xFFFF9000}}, {"triger_inst"_v, 111352},
                   {"max_light_strangth"_v, 0.7}, {"toggle_duration"_v, 2},
                   {"light_wiggle_range"_v, 0.1});

}  // namespace game
