// The creation entries of map_market_1_1, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Configures a market room with two fox spawners, arrow sacks, five levers and five candles. The
// levers reach their targets through numbered slots holding instance ids, and no id is given to
// two levers. The rest of the entries stand on their own and link to no other instance.
GAME_ROOM_OVERRIDE(map_market_1_1, 0, obj_light_manager, {"shadow_alpha"_v, 0.5},
                   {"target_shadow_alpha"_v, 0.5});
GAME_ROOM_OVERRIDE(map_market_1_1, 1, obj_filed_bgm, {"bgm_asset_index"_v, 35});
GAME_ROOM_OVERRIDE(map_market_1_1, 2, obj_nightDoor, {"key_numb"_v, 2}, {"target_room"_v, 71});
GAME_ROOM_OVERRIDE(map_market_1_1, 3, obj_foxSpowner, {"obj_npc_index"_v, obj_npc_foxPolice});
GAME_ROOM_OVERRIDE(map_market_1_1, 4, obj_foxSpowner, {"obj_npc_index"_v, obj_npc_foxPolice});
// The sack names its item by a string, while the spawners above take the object identifier itself,
// so a wrong name here is not caught at compile time. The two sacks hold 9 and 6 arrows, 15
// together.
GAME_ROOM_OVERRIDE(map_market_1_1, 5, obj_item_sack, {"item_name"_v, "obj_item_arrow"},
                   {"item_numb"_v, 9});
GAME_ROOM_OVERRIDE(map_market_1_1, 6, obj_item_sack, {"item_name"_v, "obj_item_arrow"},
                   {"item_numb"_v, 6});
// The slot is chosen by the name and not by the position in the list: 111235 is written last but
// belongs to slot 2, between 111234 and 111229.
GAME_ROOM_OVERRIDE(map_market_1_1, 7, obj_lever, {"activate_inst_0"_v, 111237},
                   {"activate_inst_1"_v, 111234}, {"activate_inst_3"_v, 111229},
                   {"activate_inst_4"_v, 111230}, {"activate_inst_2"_v, 111235});
GAME_ROOM_OVERRIDE(map_market_1_1, 8, obj_lever, {"activate_inst_0"_v, 111238});
GAME_ROOM_OVERRIDE(map_market_1_1, 9, obj_lever, {"activate_inst_0"_v, 111239});
GAME_ROOM_OVERRIDE(map_market_1_1, 10, obj_lever, {"activate_inst_0"_v, 111241});
// The five candles are set alike, and leave light_wiggle_range unset.
GAME_ROOM_OVERRIDE(map_market_1_1, 11, obj_humanHouse_candle_1, {"light_strangth"_v, 0.5},
                   {"light_color"_v, RoomColour{0xFF30D2FF}});
GAME_ROOM_OVERRIDE(map_market_1_1, 12, obj_humanHouse_candle_1, {"light_strangth"_v, 0.5},
                   {"light_color"_v, RoomColour{0xFF30D2FF}});
GAME_ROOM_OVERRIDE(map_market_1_1, 13, obj_humanHouse_candle_1, {"light_strangth"_v, 0.5},
                   {"light_color"_v, RoomColour{0xFF30D2FF}});
GAME_ROOM_OVERRIDE(map_market_1_1, 14, obj_humanHouse_candle_1, {"light_strangth"_v, 0.5},
                   {"light_color"_v, RoomColour{0xFF30D2FF}});
GAME_ROOM_OVERRIDE(map_market_1_1, 15, obj_humanHouse_candle_1, {"light_strangth"_v, 0.5},
                   {"light_color"_v, RoomColour{0xFF30D2FF}});
GAME_ROOM_OVERRIDE(map_market_1_1, 16, obj_lever, {"activate_inst_0"_v, 111236});

}  // namespace game
