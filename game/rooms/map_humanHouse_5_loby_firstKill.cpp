// The creation entries of map_humanHouse_5_loby_firstKill, one per placed instance that the room
// customises.
#include "game/core/Game.h"

namespace game
{

// Ids of another room's instances: here they link nothing.
GAME_ROOM_NAMES_ELSEWHERE(map_humanHouse_5_loby_firstKill, 101967, 101968);

GAME_ROOM_OVERRIDE(map_humanHouse_5_loby_firstKill, 0, obj_light_manager, {"shadow_alpha"_v, 1},
                   {"target_shadow_alpha"_v, 1});
// The jumper's trigger, 102149, is not in the list of ids above, unlike the triggers of the
// candles below, so it is the one triger_inst here that the declaration does not cover.
GAME_ROOM_OVERRIDE(map_humanHouse_5_loby_firstKill, 1, obj_map_jumper, {"triger_inst"_v, 102149},
                   {"target_room"_v, 23});
// All eight candles, entries 2 to 5, 11, 12, 14 and 15, name 101967 or 101968, the two ids
// declared above as another room's. A candle's triger_inst therefore ties it to nothing in this
// room. If the ids here are changed, the list above has to change with them.
GAME_ROOM_OVERRIDE(map_humanHouse_5_loby_firstKill, 2, obj_humanHouse_candle_1,
                   {"light_strangth"_v, 0.2}, {"light_color"_v, RoomColour{0xFF0000FF}},
                   {"light_wiggle_range"_v, 0.1}, {"triger_inst"_v, 101967});
// Entries 3 and 5 are the two that name 101968; the other six candles name 101967.
GAME_ROOM_OVERRIDE(map_humanHouse_5_loby_firstKill, 3, obj_humanHouse_candle_1,
                   {"light_strangth"_v, 0.6}, {"light_color"_v, RoomColour{0xFF0000FF}},
                   {"light_wiggle_range"_v, 0.1}, {"triger_inst"_v, 101968});
// Entries 4 and 5 have the highest strength of the candles, 0.9, and differ from each other only
// in the id they name.
GAME_ROOM_OVERRIDE(map_humanHouse_5_loby_firstKill, 4, obj_humanHouse_candle_1,
                   {"light_strangth"_v, 0.9}, {"light_color"_v, RoomColour{0xFF0000FF}},
                   {"light_wiggle_range"_v, 0.1}, {"triger_inst"_v, 101967});
GAME_ROOM_OVERRIDE(map_humanHouse_5_loby_firstKill, 5, obj_humanHouse_candle_1,
                   {"light_strangth"_v, 0.9}, {"light_color"_v, RoomColour{0xFF0000FF}},
                   {"light_wiggle_range"_v, 0.1}, {"triger_inst"_v, 101968});
GAME_ROOM_OVERRIDE(map_humanHouse_5_loby_firstKill, 6, obj_light_preset,
                   {"image_blend"_v, RoomColour{0xFF0000FF}}, {"toggle_duration"_v, 16},
                   {"light_wiggle_range"_v, 0.09}, {"max_light_strangth"_v, 1});
GAME_ROOM_OVERRIDE(map_humanHouse_5_loby_firstKill, 7, obj_light_preset,
                   {"image_blend"_v, RoomColour{0xFF0000FF}}, {"toggle_duration"_v, 16},
                   {"light_wiggle_range"_v, 0.09}, {"max_light_strangth"_v, 1});
GAME_ROOM_OVERRIDE(map_humanHouse_5_loby_firstKill, 8, obj_light_preset,
                   {"image_blend"_v, RoomColour{0xFF0000FF}}, {"toggle_duration"_v, 16},
                   {"light_wiggle_range"_v, 0.09}, {"max_light_strangth"_v, 1});
GAME_ROOM_OVERRIDE(map_humanHouse_5_loby_firstKill, 9, obj_light_preset,
                   {"image_blend"_v, RoomColour{0xFF0000FF}}, {"toggle_duration"_v, 16},
                   {"light_wiggle_range"_v, 0.09}, {"max_light_strangth"_v, 1});
GAME_ROOM_OVERRIDE(map_humanHouse_5_loby_firstKill, 10, obj_light_preset,
                   {"image_blend"_v, RoomColour{0xFF0000FF}}, {"toggle_duration"_v, 16},
                   {"light_wiggle_range"_v, 0.09}, {"max_light_strangth"_v, 1});
// Entries 11, 12, 14 and 15 repeat entry 2 value for value, which makes five candles at strength
// 0.2.
GAME_ROOM_OVERRIDE(map_humanHouse_5_loby_firstKill, 11, obj_humanHouse_candle_1,
                   {"light_strangth"_v, 0.2}, {"light_color"_v, RoomColour{0xFF0000FF}},
                   {"light_wiggle_range"_v, 0.1}, {"triger_inst"_v, 101967});
GAME_ROOM_OVERRIDE(map_humanHouse_5_loby_firstKill, 12, obj_humanHouse_candle_1,
                   {"light_strangth"_v, 0.2}, {"light_color"_v, RoomColour{0xFF0000FF}},
                   {"light_wiggle_range"_v, 0.1}, {"triger_inst"_v, 101967});
// The sixth of the like presets stands apart from the run of 6 to 10, so an edit to that run alone
// would miss it.
GAME_ROOM_OVERRIDE(map_humanHouse_5_loby_firstKill, 13, obj_light_preset,
                   {"image_blend"_v, RoomColour{0xFF0000FF}}, {"toggle_duration"_v, 16},
                   {"light_wiggle_range"_v, 0.09}, {"max_light_strangth"_v, 1});
GAME_ROOM_OVERRIDE(map_humanHouse_5_loby_firstKill, 14, obj_humanHouse_candle_1,
                   {"light_strangth"_v, 0.2}, {"light_color"_v, RoomColour{0xFF0000FF}},
                   {"light_wiggle_range"_v, 0.1}, {"triger_inst"_v, 101967});
GAME_ROOM_OVERRIDE(map_humanHouse_5_loby_firstKill, 15, obj_humanHouse_candle_1,
                   {"light_strangth"_v, 0.2}, {"light_color"_v, RoomColour{0xFF0000FF}},
                   {"light_wiggle_range"_v, 0.1}, {"triger_inst"_v, 101967});
GAME_ROOM_OVERRIDE(map_humanHouse_5_loby_firstKill, 16, obj_filed_bgm, {"bgm_asset_index"_v, 136});

}  // namespace game
