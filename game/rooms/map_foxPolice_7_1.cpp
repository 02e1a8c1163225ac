// The creation entries of map_foxPolice_7_1, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Ids of another room's instances: here they link nothing.
GAME_ROOM_NAMES_ELSEWHERE(map_foxPolice_7_1, 100347, 100367, 100368, 100369);

// The shadow starts at its target of 1, so the lamp entries below are set against a full shadow
// value from the start.
GAME_ROOM_OVERRIDE(map_foxPolice_7_1, 0, obj_light_manager, {"shadow_alpha"_v, 1},
                   {"target_shadow_alpha"_v, 1});
// The track index is 137, and no bgm_monsterTheme is given, as in the other rooms that use this
// index.
GAME_ROOM_OVERRIDE(map_foxPolice_7_1, 1, obj_filed_bgm, {"bgm_asset_index"_v, 137});
GAME_ROOM_OVERRIDE(map_foxPolice_7_1, 2, obj_nightDoor, {"key_numb"_v, 1}, {"target_room"_v, 90});
// These four ids must stay in step with the GAME_ROOM_NAMES_ELSEWHERE list above, which declares
// them as foreign to this room. The controller of map_foxPolice_5_3 differs: its inputs are ids
// that levers in the same room name.
GAME_ROOM_OVERRIDE(map_foxPolice_7_1, 3, obj_toggleSign_controller, {"activate_inst"_v, 100347},
                   {"input_inst_0"_v, 100367}, {"input_inst_1"_v, 100368},
                   {"input_inst_2"_v, 100369});
// Entries 4 to 21 are eighteen lamps that share one colour, written out in each entry. A new tint
// for the room means editing all of them, since no shared constant holds it. Most have a strength
// of 0.3, and the ones that depart from it are easy to miss.
GAME_ROOM_OVERRIDE(map_foxPolice_7_1, 4, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3});
// No strength is set here, nor in entries 17 and 20, so these three lamps are not affected by an
// edit that replaces 0.3 throughout the room.
GAME_ROOM_OVERRIDE(map_foxPolice_7_1, 5, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}});
GAME_ROOM_OVERRIDE(map_foxPolice_7_1, 6, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_7_1, 7, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.2});
GAME_ROOM_OVERRIDE(map_foxPolice_7_1, 8, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_7_1, 9, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_7_1, 10, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3});
// At 0.5 this lamp is stronger than its neighbours, which are at 0.3 and 0.2; only entry 14 is set
// higher.
GAME_ROOM_OVERRIDE(map_foxPolice_7_1, 11, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.5});
GAME_ROOM_OVERRIDE(map_foxPolice_7_1, 12, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.2});
GAME_ROOM_OVERRIDE(map_foxPolice_7_1, 13, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3});
// This is the one lamp of the room with its own light_scale, and its 0.8 is the highest strength
// set here.
GAME_ROOM_OVERRIDE(map_foxPolice_7_1, 14, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"light_scale"_v, 1.6},
                   {"max_light_strangth"_v, 0.8});
GAME_ROOM_OVERRIDE(map_foxPolice_7_1, 15, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_7_1, 16, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_7_1, 17, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}});
GAME_ROOM_OVERRIDE(map_foxPolice_7_1, 18, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_7_1, 19, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_7_1, 20, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}});
GAME_ROOM_OVERRIDE(map_foxPolice_7_1, 21, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3});
// The text is chosen by a string key, so a misspelt key still compiles.
GAME_ROOM_OVERRIDE(map_foxPolice_7_1, 22, obj_text_selfTalk_1, {"context_id"_v, "text_5"});
// The eight thorn flowers come in two groups: entries 23 to 26 have a bloomNumb of 1, and entries
// 27 to 30 have 0. The entries within a group differ only in their index, which tells the placed
// instances apart.
GAME_ROOM_OVERRIDE(map_foxPolice_7_1, 23, obj_thornFlower, {"bloomNumb"_v, 1});
GAME_ROOM_OVERRIDE(map_foxPolice_7_1, 24, obj_thornFlower, {"bloomNumb"_v, 1});
GAME_ROOM_OVERRIDE(map_foxPolice_7_1, 25, obj_thornFlower, {"bloomNumb"_v, 1});
GAME_ROOM_OVERRIDE(map_foxPolice_7_1, 26, obj_thornFlower, {"bloomNumb"_v, 1});
GAME_ROOM_OVERRIDE(map_foxPolice_7_1, 27, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_foxPolice_7_1, 28, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_foxPolice_7_1, 29, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_foxPolice_7_1, 30, obj_thornFlower, {"bloomNumb"_v, 0});
GAME_ROOM_OVERRIDE(map_foxPolice_7_1, 31, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_panic"},
                   {"anim_id"_v, "panic"}, {"toggle_duration"_v, 8});
// The face and duration match the ghost above, and only the animation differs, "run" in place of
// "panic". Face and animation are separate settings, so changing one does not change the other.
GAME_ROOM_OVERRIDE(map_foxPolice_7_1, 32, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_panic"},
                   {"anim_id"_v, "run"}, {"toggle_duration"_v, 8});
GAME_ROOM_OVERRIDE(map_foxPolice_7_1, 33, obj_map_title, {"text_key_id"_v, "TunnelOfGuts"});

}  // namespace game
