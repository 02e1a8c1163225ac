// The creation entries of map_foxPolice_7_4, one per placed instance that the room customises.
#include "game/core/Game.h"
#include "game/core/RoomLinks.h"

namespace game
{

GAME_ROOM_OVERRIDE(map_foxPolice_7_4, 0, obj_light_manager, {"shadow_alpha"_v, 1},
                   {"target_shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_foxPolice_7_4, 1, obj_filed_bgm, {"bgm_asset_index"_v, 137});
GAME_ROOM_OVERRIDE(map_foxPolice_7_4, 2, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_7_4, 3, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}});
GAME_ROOM_OVERRIDE(map_foxPolice_7_4, 4, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_7_4, 5, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.2});
GAME_ROOM_OVERRIDE(map_foxPolice_7_4, 6, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_7_4, 7, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_7_4, 8, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.5});
GAME_ROOM_OVERRIDE(map_foxPolice_7_4, 9, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.2});
GAME_ROOM_OVERRIDE(map_foxPolice_7_4, 10, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_7_4, 11, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"light_scale"_v, 1.6},
                   {"max_light_strangth"_v, 0.8});
GAME_ROOM_OVERRIDE(map_foxPolice_7_4, 12, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_7_4, 13, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_7_4, 14, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_7_4, 15, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}});
GAME_ROOM_OVERRIDE(map_foxPolice_7_4, 16, obj_text_selfTalk_1, {"context_id"_v, "text_6"});
GAME_ROOM_OVERRIDE(map_foxPolice_7_4, 17, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_7_4, 18, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_7_4, 19, obj_item_sack, {"item_name"_v, "obj_item_arrow"},
                   {"item_numb"_v, 10});
GAME_ROOM_OVERRIDE(map_foxPolice_7_4, 20, obj_item_sack, {"item_name"_v, "obj_item_arrow"},
                   {"item_numb"_v, 30});
GAME_ROOM_OVERRIDE(map_foxPolice_7_4, 21, obj_item_sack, {"item_name"_v, "obj_item_syringe_green"},
                   {"item_numb"_v, 1});
GAME_ROOM_OVERRIDE(map_foxPolice_7_4, 22, obj_npc_humanDoor, {"exit_inst"_v, 104962});
GAME_ROOM_OVERRIDE(map_foxPolice_7_4, 23, obj_item_sack, {"item_name"_v, "obj_item_syringe_green"},
                   {"item_numb"_v, 1});
GAME_ROOM_OVERRIDE(map_foxPolice_7_4, 24, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_panic"},
                   {"anim_id"_v, "panic"}, {"toggle_duration"_v, 8});
GAME_ROOM_OVERRIDE(map_foxPolice_7_4, 25, obj_text_selfTalk_1, {"context_id"_v, "text_2"});
GAME_ROOM_OVERRIDE(map_foxPolice_7_4, 26, obj_text_selfTalk_1, {"context_id"_v, "text_8"});
GAME_ROOM_OVERRIDE(map_foxPolice_7_4, 27, obj_nightDoor, {"key_numb"_v, 1}, {"target_room"_v, 73});

// A creature family that no entry places: the fox screamer in the dark hall of the station's
// tunnel, among the sacks of arrows and syringes left for a fight, on the corner between four
// cells of the layout up and left of the door the player arrives by (which stands in the bottom
// row), far enough from the spawn and from that door that it wakes only as the player crosses
// the hall.
GAME_ROOM_PLACE_NEAR(map_foxPolice_7_4, screamer, obj_npc_foxScreamer, 27, -1080, -600);

}  // namespace game
