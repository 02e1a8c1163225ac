// The creation entries of map_market_6, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Gives the placed instances of map_market_6 their own field values through entries numbered 0 to
// 20. Traps and snails make up most of it, and the traps are split into two runs with the snails
// between them. The entries do not refer to one another, so a change to all traps has to touch
// both runs.
GAME_ROOM_OVERRIDE(map_market_6, 0, obj_light_manager, {"shadow_alpha"_v, 0.5},
                   {"target_shadow_alpha"_v, 0.5});
GAME_ROOM_OVERRIDE(map_market_6, 1, obj_filed_bgm, {"bgm_asset_index"_v, 35});
// Speed 30 is twice the 15 used for the traps of map_market_5, at the same angle of 270. Entries
// 16 to 19 repeat this pair of values.
GAME_ROOM_OVERRIDE(map_market_6, 2, obj_npc_sawTrap, {"move_start_speed"_v, 30},
                   {"move_start_angle"_v, 270});
GAME_ROOM_OVERRIDE(map_market_6, 3, obj_npc_sawTrap, {"move_start_speed"_v, 30},
                   {"move_start_angle"_v, 270});
GAME_ROOM_OVERRIDE(map_market_6, 4, obj_npc_sawTrap, {"move_start_speed"_v, 30},
                   {"move_start_angle"_v, 270});
GAME_ROOM_OVERRIDE(map_market_6, 5, obj_npc_humanSnail, {"detect_range"_v, 300});
GAME_ROOM_OVERRIDE(map_market_6, 6, obj_npc_humanSnail, {"detect_range"_v, 300});
GAME_ROOM_OVERRIDE(map_market_6, 7, obj_npc_humanSnail, {"detect_range"_v, 300});
GAME_ROOM_OVERRIDE(map_market_6, 8, obj_npc_humanSnail, {"detect_range"_v, 300});
GAME_ROOM_OVERRIDE(map_market_6, 9, obj_npc_humanSnail, {"detect_range"_v, 300});
GAME_ROOM_OVERRIDE(map_market_6, 10, obj_npc_humanSnail, {"detect_range"_v, 300});
// The one snail with a different range: 600, twice the 300 of the ten others in entries 5 to 15.
// Keep it apart when changing the common value.
GAME_ROOM_OVERRIDE(map_market_6, 11, obj_npc_humanSnail, {"detect_range"_v, 600});
GAME_ROOM_OVERRIDE(map_market_6, 12, obj_npc_humanSnail, {"detect_range"_v, 300});
GAME_ROOM_OVERRIDE(map_market_6, 13, obj_npc_humanSnail, {"detect_range"_v, 300});
GAME_ROOM_OVERRIDE(map_market_6, 14, obj_npc_humanSnail, {"detect_range"_v, 300});
GAME_ROOM_OVERRIDE(map_market_6, 15, obj_npc_humanSnail, {"detect_range"_v, 300});
GAME_ROOM_OVERRIDE(map_market_6, 16, obj_npc_sawTrap, {"move_start_speed"_v, 30},
                   {"move_start_angle"_v, 270});
GAME_ROOM_OVERRIDE(map_market_6, 17, obj_npc_sawTrap, {"move_start_speed"_v, 30},
                   {"move_start_angle"_v, 270});
GAME_ROOM_OVERRIDE(map_market_6, 18, obj_npc_sawTrap, {"move_start_speed"_v, 30},
                   {"move_start_angle"_v, 270});
GAME_ROOM_OVERRIDE(map_market_6, 19, obj_npc_sawTrap, {"move_start_speed"_v, 30},
                   {"move_start_angle"_v, 270});
// The door comes last here, while map_market_4 and map_market_5 have it at index 2, so do not look
// for a door by a fixed index across rooms.
GAME_ROOM_OVERRIDE(map_market_6, 20, obj_nightDoor, {"key_numb"_v, 0}, {"target_room"_v, 58});

}  // namespace game
