// The creation entries of map_foxPolice_7_5, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Customises seventeen placed instances of one room through macro entries at namespace scope, so
// there is no function body to follow. The room and the number tie an entry to its instance, and
// each pair of braces joins a key to a value. The numbers run from 0 to 16 with no gap or repeat,
// which leaves 17 as the first free one. Doors and the trigger box refer to other instances by raw
// id.
GAME_ROOM_OVERRIDE(map_foxPolice_7_5, 0, obj_filed_bgm, {"bgm_asset_index"_v, 137});
GAME_ROOM_OVERRIDE(map_foxPolice_7_5, 1, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_7_5, 2, obj_npc_humanDoor, {"exit_inst"_v, 108534});
GAME_ROOM_OVERRIDE(map_foxPolice_7_5, 3, obj_npc_humanDoor, {"exit_inst"_v, 108535});
// The destination is a plain integer, so if rooms were renumbered this would still compile and
// keep naming 41.
GAME_ROOM_OVERRIDE(map_foxPolice_7_5, 4, obj_nightDoor, {"target_room"_v, 41}, {"key_numb"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_7_5, 5, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_7_5, 6, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_7_5, 7, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_7_5, 8, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_7_5, 9, obj_npc_humanDoor, {"exit_inst"_v, 108543});
GAME_ROOM_OVERRIDE(map_foxPolice_7_5, 10, obj_trigerBox, {"activate_inst"_v, 108491});
GAME_ROOM_OVERRIDE(map_foxPolice_7_5, 11, obj_gui_tuto_keyGuide,
                   {"text_key_id"_v, "crouch_inFlesh"}, {"keyboard_guide_id"_v, "crouch"});
GAME_ROOM_OVERRIDE(map_foxPolice_7_5, 12, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_panic"},
                   {"anim_id"_v, "panic"}, {"toggle_duration"_v, 8});
GAME_ROOM_OVERRIDE(map_foxPolice_7_5, 13, obj_text_selfTalk_1, {"context_id"_v, "text_3"});
// Differs from the room's other six lamps, which share 0xFFCC5A4D and 0.3. A bulk change to those
// should leave this colour and its 0.7 alone.
GAME_ROOM_OVERRIDE(map_foxPolice_7_5, 14, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFF5751CC}}, {"max_light_strangth"_v, 0.7},
                   {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_7_5, 15, obj_light_manager, {"shadow_alpha"_v, 1},
                   {"target_shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_foxPolice_7_5, 16, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 2});

}  // namespace game
