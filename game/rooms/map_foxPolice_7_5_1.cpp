// The creation entries of map_foxPolice_7_5_1, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Sets up twenty instances, numbered 0 to 19, that are linked mainly by ids and object names.
// Doors and the lever hold the ids of other instances, while the chests and the sack say what they
// hold through item_name. Nothing in an entry refers to another entry's number, so the link from
// lever to target rests on the id alone.
GAME_ROOM_OVERRIDE(map_foxPolice_7_5_1, 0, obj_light_manager, {"shadow_alpha"_v, 1},
                   {"target_shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_foxPolice_7_5_1, 1, obj_filed_bgm, {"bgm_asset_index"_v, 137});
GAME_ROOM_OVERRIDE(map_foxPolice_7_5_1, 2, obj_npc_humanDoor_fixing, {"exit_inst"_v, 104768},
                   {"item_change_limit"_v, 3});
GAME_ROOM_OVERRIDE(map_foxPolice_7_5_1, 3, obj_text_selfTalk_1, {"context_id"_v, "text_9"});
GAME_ROOM_OVERRIDE(map_foxPolice_7_5_1, 4, obj_nightDoor, {"key_numb"_v, 1}, {"target_room"_v, 61});
GAME_ROOM_OVERRIDE(map_foxPolice_7_5_1, 5, obj_text_selfTalk_1, {"context_id"_v, "text_10"});
GAME_ROOM_OVERRIDE(map_foxPolice_7_5_1, 6, obj_text_selfTalk_1, {"context_id"_v, "text_11"});
// Chests take item_name as a bare object identifier, so a misspelled object fails to compile.
GAME_ROOM_OVERRIDE(map_foxPolice_7_5_1, 7, obj_chest, {"item_name"_v, obj_item_humanHead});
GAME_ROOM_OVERRIDE(map_foxPolice_7_5_1, 8, obj_chest, {"item_name"_v, obj_item_humanHead});
GAME_ROOM_OVERRIDE(map_foxPolice_7_5_1, 9, obj_chest, {"item_name"_v, obj_item_humanHead});
// One lever drives four targets through numbered keys, _0 to _3. The ids are not in ascending
// order (104771, 104772, 104770, 104774), so sorting them would move targets to other slots.
GAME_ROOM_OVERRIDE(map_foxPolice_7_5_1, 10, obj_lever, {"activate_inst_0"_v, 104771},
                   {"activate_inst_1"_v, 104772}, {"activate_inst_2"_v, 104770},
                   {"activate_inst_3"_v, 104774});
// The same key as in the three chests above, but the value is an npc object instead of an item.
GAME_ROOM_OVERRIDE(map_foxPolice_7_5_1, 11, obj_chest, {"item_name"_v, obj_npc_fleshMonster_big});
// Here item_name is quoted text, unlike in the chests, so a typing error inside the quotes would
// still compile.
GAME_ROOM_OVERRIDE(map_foxPolice_7_5_1, 12, obj_item_sack, {"item_name"_v, "obj_item_knife"},
                   {"item_numb"_v, 3});
GAME_ROOM_OVERRIDE(map_foxPolice_7_5_1, 13, obj_foxPolice_lamp_day, {"light_scale"_v, 5},
                   {"max_light_strangth"_v, 0.2});
GAME_ROOM_OVERRIDE(map_foxPolice_7_5_1, 14, obj_foxPolice_lamp_day, {"light_scale"_v, 5},
                   {"max_light_strangth"_v, 0.2});
GAME_ROOM_OVERRIDE(map_foxPolice_7_5_1, 15, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.7},
                   {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_7_5_1, 16, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.7},
                   {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_7_5_1, 17, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.7},
                   {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_7_5_1, 18, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.7},
                   {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_7_5_1, 19, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.7},
                   {"light_scale"_v, 2});

}  // namespace game
