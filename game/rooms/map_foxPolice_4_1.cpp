// The creation entries of map_foxPolice_4_1, one per placed instance that the room customises.
#include "game/core/Game.h"
#include "game/core/RoomLinks.h"

namespace game
{

// Gives a room that starts at full shadow, and has full shadow as its target, its lamps,
// containers, levers and flesh walls. The walls are the largest group tied by id: eleven of them
// share four targets, and the list that closes the room names those same four. Two light presets
// and one dialogue hang on a common trigger id. The lamps carry most of the room's look, with
// their own colours, sizes and wiggle.
GAME_ROOM_OVERRIDE(map_foxPolice_4_1, 0, obj_light_manager, {"shadow_alpha"_v, 1},
                   {"target_shadow_alpha"_v, 1});
// Sets no bgm_monsterTheme, so that value is left to the type, unlike in the rooms whose music
// entry gives 100 for it.
GAME_ROOM_OVERRIDE(map_foxPolice_4_1, 1, obj_filed_bgm, {"bgm_asset_index"_v, 131});
GAME_ROOM_OVERRIDE(map_foxPolice_4_1, 2, obj_nightDoor, {"key_numb"_v, 0}, {"target_room"_v, 4});
GAME_ROOM_OVERRIDE(map_foxPolice_4_1, 3, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCCA14B}}, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_4_1, 4, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCCA14B}}, {"max_light_strangth"_v, 0.3});
GAME_ROOM_OVERRIDE(map_foxPolice_4_1, 5, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCCA14B}}, {"max_light_strangth"_v, 0.9},
                   {"light_wiggle_range"_v, 0.01});
GAME_ROOM_OVERRIDE(map_foxPolice_4_1, 6, obj_magicDoor_parent, {"key_numb"_v, 2});
// Here item_numb goes with the item named beside it: two hammers are asked for by this one entry.
GAME_ROOM_OVERRIDE(map_foxPolice_4_1, 7, obj_itemSpowner, {"item_numb"_v, 2},
                   {"item"_v, obj_item_hammer});
GAME_ROOM_OVERRIDE(map_foxPolice_4_1, 8, obj_lever, {"activate_inst_0"_v, 104171});
GAME_ROOM_OVERRIDE(map_foxPolice_4_1, 9, obj_pot, {"item_change_limit_0"_v, 3},
                   {"item_change_limit_1"_v, 3});
GAME_ROOM_OVERRIDE(map_foxPolice_4_1, 10, obj_woodBox,
                   {"item_obj_index"_v, obj_item_syringe_empty});
// Two entries in this room hold obj_item_key, box 12 and chest 13, the same number as the limit
// here. Weigh them together when changing either.
GAME_ROOM_OVERRIDE(map_foxPolice_4_1, 11, obj_door_parent, {"lock"_v, true},
                   {"item_change_limit"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_4_1, 12, obj_woodBox, {"item_obj_index"_v, obj_item_key});
GAME_ROOM_OVERRIDE(map_foxPolice_4_1, 13, obj_chest, {"item_name"_v, obj_item_key});
GAME_ROOM_OVERRIDE(map_foxPolice_4_1, 14, obj_lever, {"activate_inst_0"_v, 104182});
// Six walls name 104188: entries 15, 16, 17, 21, 22 and 30. They are not all next to each other,
// so search for the id when moving the group to another target.
GAME_ROOM_OVERRIDE(map_foxPolice_4_1, 15, obj_fleshWall, {"target_id"_v, 104188});
GAME_ROOM_OVERRIDE(map_foxPolice_4_1, 16, obj_fleshWall, {"target_id"_v, 104188});
GAME_ROOM_OVERRIDE(map_foxPolice_4_1, 17, obj_fleshWall, {"target_id"_v, 104188});
// The sole wall bound to 104189. If its target changes, the id in the closing list has to change
// as well, since no other entry uses it.
GAME_ROOM_OVERRIDE(map_foxPolice_4_1, 18, obj_fleshWall, {"target_id"_v, 104189});
// Shares 104190 with entries 28 and 29, which come after the texts and light presets.
GAME_ROOM_OVERRIDE(map_foxPolice_4_1, 19, obj_fleshWall, {"target_id"_v, 104190});
// As with entry 18, this id, 104184, is used by one wall and by the closing list.
GAME_ROOM_OVERRIDE(map_foxPolice_4_1, 20, obj_fleshWall, {"target_id"_v, 104184});
GAME_ROOM_OVERRIDE(map_foxPolice_4_1, 21, obj_fleshWall, {"target_id"_v, 104188});
GAME_ROOM_OVERRIDE(map_foxPolice_4_1, 22, obj_fleshWall, {"target_id"_v, 104188});
GAME_ROOM_OVERRIDE(map_foxPolice_4_1, 23, obj_text_selfTalk_1, {"context_id"_v, "text_2"});
GAME_ROOM_OVERRIDE(map_foxPolice_4_1, 24, obj_text_selfTalk_1, {"context_id"_v, "text_3"});
// The presets in entries 25 and 26 and the dialogue in entry 27 all wait on 104176. Changing the
// id in one of them alone would part the lights from the talk.
GAME_ROOM_OVERRIDE(map_foxPolice_4_1, 25, obj_light_preset, {"triger_inst"_v, 104176});
GAME_ROOM_OVERRIDE(map_foxPolice_4_1, 26, obj_light_preset, {"triger_inst"_v, 104176});
GAME_ROOM_OVERRIDE(map_foxPolice_4_1, 27, obj_text_foxTrainee, {"context_id"_v, "text_4"},
                   {"triger_inst"_v, 104176});
GAME_ROOM_OVERRIDE(map_foxPolice_4_1, 28, obj_fleshWall, {"target_id"_v, 104190});
GAME_ROOM_OVERRIDE(map_foxPolice_4_1, 29, obj_fleshWall, {"target_id"_v, 104190});
GAME_ROOM_OVERRIDE(map_foxPolice_4_1, 30, obj_fleshWall, {"target_id"_v, 104188});
GAME_ROOM_OVERRIDE(map_foxPolice_4_1, 31, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCCA14B}}, {"max_light_strangth"_v, 0.5},
                   {"light_wiggle_range"_v, 0.07}, {"light_scale"_v, 3});
// Same four values as entry 31, so the two lamps form a pair.
GAME_ROOM_OVERRIDE(map_foxPolice_4_1, 32, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCCA14B}}, {"max_light_strangth"_v, 0.5},
                   {"light_wiggle_range"_v, 0.07}, {"light_scale"_v, 3});
// The wiggle range is written as 0 on purpose of the value itself: a lamp that leaves the pair
// out, such as entry 35, gets its type's range, which need not be 0.
GAME_ROOM_OVERRIDE(map_foxPolice_4_1, 33, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFF7F6532}}, {"max_light_strangth"_v, 0.5},
                   {"light_wiggle_range"_v, 0}, {"light_scale"_v, 5});
GAME_ROOM_OVERRIDE(map_foxPolice_4_1, 34, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCCA14B}}, {"max_light_strangth"_v, 0.5},
                   {"light_wiggle_range"_v, 0.04}, {"light_scale"_v, 3});
GAME_ROOM_OVERRIDE(map_foxPolice_4_1, 35, obj_foxPolice_lamp_day, {"light_scale"_v, 4});
GAME_ROOM_OVERRIDE(map_foxPolice_4_1, 36, obj_foxPolice_lamp_day, {"light_wiggle_range"_v, 0},
                   {"light_scale"_v, 4}, {"light_color"_v, RoomColour{0xFF143332}});
GAME_ROOM_OVERRIDE(map_foxPolice_4_1, 37, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 3});
GAME_ROOM_OVERRIDE(map_foxPolice_4_1, 38, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 5}, {"light_color"_v, RoomColour{0xFF1E4C4B}},
                   {"light_wiggle_range"_v, 0});

// Not told by the room's data: what the flesh walls are bound to.
GAME_ROOM_LINKS_UNSPECIFIED(map_foxPolice_4_1, 104184, 104188, 104189, 104190);

}  // namespace game
