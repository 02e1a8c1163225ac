// The creation entries of map_foxPolice_7_6, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Describes twenty-one instances, numbered 0 to 20, with two kinds of link between them and the
// rest of the game. Human doors name a partner instance by id, and the night door names a room by
// number. Items come in by three routes: wood boxes, a sack and a rabbit that has an input and a
// return item. The music entry sets a second index, bgm_monsterTheme, next to the main one.
GAME_ROOM_OVERRIDE(map_foxPolice_7_6, 0, obj_filed_bgm, {"bgm_asset_index"_v, 137},
                   {"bgm_monsterTheme"_v, 100});
GAME_ROOM_OVERRIDE(map_foxPolice_7_6, 1, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_7_6, 2, obj_npc_humanDoor, {"exit_inst"_v, 107049});
GAME_ROOM_OVERRIDE(map_foxPolice_7_6, 3, obj_npc_humanDoor, {"exit_inst"_v, 107070});
// The pair order differs between rooms (target_room comes first here, key_numb first in
// map_foxPolice_8), so read the value by its key and not by its position.
GAME_ROOM_OVERRIDE(map_foxPolice_7_6, 4, obj_nightDoor, {"target_room"_v, 67}, {"key_numb"_v, 3});
// Wood boxes use the key item_obj_index where chests use item_name, so an entry copied from a
// chest needs its key changed as well as its object.
GAME_ROOM_OVERRIDE(map_foxPolice_7_6, 5, obj_woodBox, {"item_obj_index"_v, obj_item_humanHead});
GAME_ROOM_OVERRIDE(map_foxPolice_7_6, 6, obj_woodBox, {"item_obj_index"_v, obj_item_humanHead});
GAME_ROOM_OVERRIDE(map_foxPolice_7_6, 7, obj_woodBox, {"item_obj_index"_v, obj_item_humanHead});
GAME_ROOM_OVERRIDE(map_foxPolice_7_6, 8, obj_item_sack, {"item_name"_v, "obj_item_hammer"},
                   {"item_numb"_v, 3});
// From here to number 15 the seven lamps repeat the values of lamp 1. Nothing is shared between
// them, so a new look for the room means eight edits.
GAME_ROOM_OVERRIDE(map_foxPolice_7_6, 9, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_7_6, 10, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_7_6, 11, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_7_6, 12, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_7_6, 13, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_7_6, 14, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_7_6, 15, obj_foxPolice_lamp_day,
                   {"light_color"_v, RoomColour{0xFFCC5A4D}}, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_7_6, 16, obj_npc_humanDoor, {"exit_inst"_v, 107046});
// The three keys belong together: obj_item_meat is the input, obj_item_humanHead the return, and 2
// the limit on changes.
GAME_ROOM_OVERRIDE(map_foxPolice_7_6, 17, obj_npc_rabbit, {"item_change_limit"_v, 2},
                   {"input_item"_v, obj_item_meat}, {"return_item"_v, obj_item_humanHead});
GAME_ROOM_OVERRIDE(map_foxPolice_7_6, 18, obj_magicDoor_parent, {"key_numb"_v, 2});
GAME_ROOM_OVERRIDE(map_foxPolice_7_6, 19, obj_npc_humanDoor, {"exit_inst"_v, 107045});
// Both alphas carry the same 0.7, so a change to one alone would make the current and target
// values differ.
GAME_ROOM_OVERRIDE(map_foxPolice_7_6, 20, obj_light_manager, {"shadow_alpha"_v, 0.7},
                   {"target_shadow_alpha"_v, 0.7});

}  // namespace game
