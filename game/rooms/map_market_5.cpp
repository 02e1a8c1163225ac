// The creation entries of map_market_5, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Gives the placed instances of map_market_5 their own field values through entries numbered 0 to
// 19. The traps, the self-talk texts and the candles stand in consecutive runs, and within a run
// mostly one value changes. The entries are independent of one another, so a value shared by a run
// is repeated in each entry and must be changed in each.
GAME_ROOM_OVERRIDE(map_market_5, 0, obj_light_manager, {"shadow_alpha"_v, 0.5},
                   {"target_shadow_alpha"_v, 0.5});
GAME_ROOM_OVERRIDE(map_market_5, 1, obj_filed_bgm, {"bgm_asset_index"_v, 35});
GAME_ROOM_OVERRIDE(map_market_5, 2, obj_nightDoor, {"key_numb"_v, 0}, {"target_room"_v, 105});
// Traps 3 to 8 are alike, with speed 15 and angle 270; only the index separates them.
GAME_ROOM_OVERRIDE(map_market_5, 3, obj_npc_sawTrap, {"move_start_speed"_v, 15},
                   {"move_start_angle"_v, 270});
GAME_ROOM_OVERRIDE(map_market_5, 4, obj_npc_sawTrap, {"move_start_speed"_v, 15},
                   {"move_start_angle"_v, 270});
GAME_ROOM_OVERRIDE(map_market_5, 5, obj_npc_sawTrap, {"move_start_speed"_v, 15},
                   {"move_start_angle"_v, 270});
GAME_ROOM_OVERRIDE(map_market_5, 6, obj_npc_sawTrap, {"move_start_speed"_v, 15},
                   {"move_start_angle"_v, 270});
GAME_ROOM_OVERRIDE(map_market_5, 7, obj_npc_sawTrap, {"move_start_speed"_v, 15},
                   {"move_start_angle"_v, 270});
GAME_ROOM_OVERRIDE(map_market_5, 8, obj_npc_sawTrap, {"move_start_speed"_v, 15},
                   {"move_start_angle"_v, 270});
// Same speed as the traps before it, but the angle is written out as 0.
GAME_ROOM_OVERRIDE(map_market_5, 9, obj_npc_sawTrap, {"move_start_speed"_v, 15},
                   {"move_start_angle"_v, 0});
// No angle is given here, which is not the same as the explicit 0 of entry 9: this trap takes no
// angle from the room.
GAME_ROOM_OVERRIDE(map_market_5, 10, obj_npc_sawTrap, {"move_start_speed"_v, 15});
GAME_ROOM_OVERRIDE(map_market_5, 11, obj_text_selfTalk_1, {"context_id"_v, "IdoNotEatMeat"});
GAME_ROOM_OVERRIDE(map_market_5, 12, obj_text_selfTalk_1, {"context_id"_v, "wellcome"});
GAME_ROOM_OVERRIDE(map_market_5, 13, obj_text_selfTalk_1, {"context_id"_v, "IloveSnailFood"});
GAME_ROOM_OVERRIDE(map_market_5, 14, obj_humanHouse_candle_1, {"light_strangth"_v, 0.7},
                   {"light_color"_v, RoomColour{0xFF30D2FF}});
// Holds the same two values as entry 14 with the pairs swapped; each value is tied to its key by
// name.
GAME_ROOM_OVERRIDE(map_market_5, 15, obj_humanHouse_candle_1,
                   {"light_color"_v, RoomColour{0xFF30D2FF}}, {"light_strangth"_v, 0.7});
GAME_ROOM_OVERRIDE(map_market_5, 16, obj_humanHouse_candle_1, {"light_strangth"_v, 0.7},
                   {"light_color"_v, RoomColour{0xFF30D2FF}});
GAME_ROOM_OVERRIDE(map_market_5, 17, obj_humanHouse_candle_1, {"light_strangth"_v, 0.7},
                   {"light_color"_v, RoomColour{0xFF30D2FF}});
// Entries 18 and 19 keep the strength of 0.7 and change only the colour, so the six candles form a
// group of four and a group of two.
GAME_ROOM_OVERRIDE(map_market_5, 18, obj_humanHouse_candle_1, {"light_strangth"_v, 0.7},
                   {"light_color"_v, RoomColour{0xFFC3FF1E}});
GAME_ROOM_OVERRIDE(map_market_5, 19, obj_humanHouse_candle_1, {"light_strangth"_v, 0.7},
                   {"light_color"_v, RoomColour{0xFFC3FF1E}});

}  // namespace game
