// The creation entries of map_market_hospital_2_1, one per placed instance that the room
// customises.
#include "game/core/Game.h"
#include "game/core/RoomLinks.h"

namespace game
{

// Gives the placed instances of map_market_hospital_2_1 their own field values through entries
// numbered 0 to 17, then declares the link of the talk handle as unspecified. The handle entry and
// that declaration share the instance number 111085 and have to change together. The texts are
// chosen by string keys, and the lever points at its target by instance number.
GAME_ROOM_OVERRIDE(map_market_hospital_2_1, 0, obj_light_manager, {"shadow_alpha"_v, 0.5},
                   {"target_shadow_alpha"_v, 0.5});
GAME_ROOM_OVERRIDE(map_market_hospital_2_1, 1, obj_filed_bgm, {"bgm_asset_index"_v, 60});
GAME_ROOM_OVERRIDE(map_market_hospital_2_1, 2, obj_nightDoor, {"target_room"_v, 108},
                   {"key_numb"_v, 0});
GAME_ROOM_OVERRIDE(map_market_hospital_2_1, 3, obj_humanHospital_lamp, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.4});
GAME_ROOM_OVERRIDE(map_market_hospital_2_1, 4, obj_humanHospital_lamp, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.4});
GAME_ROOM_OVERRIDE(map_market_hospital_2_1, 5, obj_humanHospital_lamp, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.4});
GAME_ROOM_OVERRIDE(map_market_hospital_2_1, 6, obj_humanHospital_lamp, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.4});
GAME_ROOM_OVERRIDE(map_market_hospital_2_1, 7, obj_contextHandle_parent, {"parent_id"_v, 111085});
// Entries 8 to 10 take the text keys text_2, text_3 and text_4 in order; entry 12 uses a
// descriptive key instead. A key stands for the text, so rewording a line does not belong here.
GAME_ROOM_OVERRIDE(map_market_hospital_2_1, 8, obj_text_selfTalk_1, {"context_id"_v, "text_2"});
GAME_ROOM_OVERRIDE(map_market_hospital_2_1, 9, obj_text_selfTalk_1, {"context_id"_v, "text_3"});
GAME_ROOM_OVERRIDE(map_market_hospital_2_1, 10, obj_text_selfTalk_1, {"context_id"_v, "text_4"});
GAME_ROOM_OVERRIDE(map_market_hospital_2_1, 11, obj_npc_ghost_skel,
                   {"spr_face"_v, "spr_face_worry"});
GAME_ROOM_OVERRIDE(map_market_hospital_2_1, 12, obj_text_selfTalk_1,
                   {"context_id"_v, "sheDoNotNeedNeuterYet"});
// Lamps 13 and 15 pair a small scale of 0.4 with a strength of 1, the reverse of lamps 3 to 6 with
// scale 2 and strength 0.4. Only this one also sets a wiggle range.
GAME_ROOM_OVERRIDE(map_market_hospital_2_1, 13, obj_humanHospital_lamp, {"light_scale"_v, 0.4},
                   {"max_light_strangth"_v, 1}, {"light_wiggle_range"_v, 0.24});
GAME_ROOM_OVERRIDE(map_market_hospital_2_1, 14, obj_humanHospital_lamp,
                   {"max_light_strangth"_v, 0.4});
GAME_ROOM_OVERRIDE(map_market_hospital_2_1, 15, obj_humanHospital_lamp, {"light_scale"_v, 0.4},
                   {"max_light_strangth"_v, 1});
GAME_ROOM_OVERRIDE(map_market_hospital_2_1, 16, obj_lever, {"activate_inst_0"_v, 111102});
// The item is given as the object itself, not as a string, and the count of 7 is separate from the
// activate_limit of 1.
GAME_ROOM_OVERRIDE(map_market_hospital_2_1, 17, obj_itemSpowner, {"item"_v, obj_item_arrow},
                   {"activate_limit"_v, 1}, {"item_numb"_v, 7});

// Not told by the room's data: the instance the talk handle belongs to.
GAME_ROOM_LINKS_UNSPECIFIED(map_market_hospital_2_1, 111085);

}  // namespace game
