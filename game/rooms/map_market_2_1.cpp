// The creation entries of map_market_2_1, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Configures a market room with levers, arrow sacks, five fox spawners, two rabbits that take meat
// and a locked door. Three levers share out ten instances by id, none of them given twice. The
// spawners are all set to the same fox, so they differ only in what the room itself gives them.
GAME_ROOM_OVERRIDE(map_market_2_1, 0, obj_light_manager, {"shadow_alpha"_v, 0.2},
                   {"target_shadow_alpha"_v, 0.2});
GAME_ROOM_OVERRIDE(map_market_2_1, 1, obj_filed_bgm, {"bgm_asset_index"_v, 35});
GAME_ROOM_OVERRIDE(map_market_2_1, 2, obj_humanHouse_candle_1, {"light_strangth"_v, 0.5},
                   {"light_color"_v, RoomColour{0xFF30D2FF}});
GAME_ROOM_OVERRIDE(map_market_2_1, 3, obj_humanHouse_candle_1, {"light_strangth"_v, 0.5},
                   {"light_color"_v, RoomColour{0xFF30D2FF}});
GAME_ROOM_OVERRIDE(map_market_2_1, 4, obj_lever, {"activate_inst_0"_v, 103479});
GAME_ROOM_OVERRIDE(map_market_2_1, 5, obj_lever, {"activate_inst_0"_v, 103480},
                   {"activate_inst_1"_v, 103481}, {"activate_inst_2"_v, 103492},
                   {"activate_inst_3"_v, 103485});
// Slots 0 and 1 hold 103483 and 103482, so the ids do not rise with the slot number; sorting them
// would change which slot each one occupies.
GAME_ROOM_OVERRIDE(map_market_2_1, 6, obj_lever, {"activate_inst_0"_v, 103483},
                   {"activate_inst_1"_v, 103482}, {"activate_inst_2"_v, 103484},
                   {"activate_inst_3"_v, 103486}, {"activate_inst_4"_v, 103487});
GAME_ROOM_OVERRIDE(map_market_2_1, 7, obj_item_sack, {"item_name"_v, "obj_item_arrow"},
                   {"item_numb"_v, 15});
GAME_ROOM_OVERRIDE(map_market_2_1, 8, obj_foxSpowner, {"obj_npc_index"_v, obj_npc_foxWitch});
GAME_ROOM_OVERRIDE(map_market_2_1, 9, obj_foxSpowner, {"obj_npc_index"_v, obj_npc_foxWitch});
GAME_ROOM_OVERRIDE(map_market_2_1, 10, obj_foxSpowner, {"obj_npc_index"_v, obj_npc_foxWitch});
GAME_ROOM_OVERRIDE(map_market_2_1, 11, obj_foxSpowner, {"obj_npc_index"_v, obj_npc_foxWitch});
// Takes meat with a limit of 1 and sets no return_item; the next rabbit takes meat too, but with a
// limit of 3, and names a leghold trap in return.
GAME_ROOM_OVERRIDE(map_market_2_1, 12, obj_npc_rabbit, {"item_change_limit"_v, 1},
                   {"input_item"_v, obj_item_meat});
GAME_ROOM_OVERRIDE(map_market_2_1, 13, obj_npc_rabbit, {"return_item"_v, obj_item_legholdTrap},
                   {"input_item"_v, obj_item_meat}, {"item_change_limit"_v, 3});
// Only the lock is set: the entry names neither an input_item nor a limit, so nothing here says
// which item the door takes.
GAME_ROOM_OVERRIDE(map_market_2_1, 14, obj_door_parent, {"lock"_v, true});
GAME_ROOM_OVERRIDE(map_market_2_1, 15, obj_item_sack, {"item_name"_v, "obj_item_arrow"},
                   {"item_numb"_v, 6});
GAME_ROOM_OVERRIDE(map_market_2_1, 16, obj_foxSpowner, {"obj_npc_index"_v, obj_npc_foxWitch});
GAME_ROOM_OVERRIDE(map_market_2_1, 17, obj_nightDoor, {"target_room"_v, 40}, {"key_numb"_v, 1});

}  // namespace game
