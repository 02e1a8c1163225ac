// The creation entries of map_re_4_market_hospital, one per placed instance that the room
// customises.
#include "game/core/Game.h"

namespace game
{

// Registers the starting values of twelve placed instances, numbered 0 to 11. Two kinds of light
// share the room, and each kind names its strength differently, while the light manager holds
// current and target darkness level at 0.5.
GAME_ROOM_OVERRIDE(map_re_4_market_hospital, 0, obj_light_manager, {"shadow_alpha"_v, 0.5},
                   {"target_shadow_alpha"_v, 0.5});
GAME_ROOM_OVERRIDE(map_re_4_market_hospital, 1, obj_filed_bgm, {"bgm_asset_index"_v, 27});
// The four hospital lamps share scale and strength but not colour: entries 2 and 9 have the same
// value, entries 3 and 8 each a slightly different one.
GAME_ROOM_OVERRIDE(map_re_4_market_hospital, 2, obj_humanHospital_lamp, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.4}, {"light_color"_v, RoomColour{0xFA7070FF}});
GAME_ROOM_OVERRIDE(map_re_4_market_hospital, 3, obj_humanHospital_lamp, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.4}, {"light_color"_v, RoomColour{0xFA6363FF}});
// The candles set light_strangth, not the max_light_strangth of the lamps, so an entry can't be
// copied from one kind to the other unchanged.
GAME_ROOM_OVERRIDE(map_re_4_market_hospital, 4, obj_humanHouse_candle_1, {"light_strangth"_v, 0.5},
                   {"light_color"_v, RoomColour{0xFF0000FF}});
// The only one of the three candles given a wiggle range.
GAME_ROOM_OVERRIDE(map_re_4_market_hospital, 5, obj_humanHouse_candle_1,
                   {"light_wiggle_range"_v, 0.1}, {"light_strangth"_v, 0.5},
                   {"light_color"_v, RoomColour{0xFF0000FF}});
GAME_ROOM_OVERRIDE(map_re_4_market_hospital, 6, obj_humanHouse_candle_1, {"light_strangth"_v, 0.5},
                   {"light_color"_v, RoomColour{0xFF0000FF}});
GAME_ROOM_OVERRIDE(map_re_4_market_hospital, 7, obj_nightDoor, {"target_room"_v, 80},
                   {"key_numb"_v, 0});
GAME_ROOM_OVERRIDE(map_re_4_market_hospital, 8, obj_humanHospital_lamp, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.4}, {"light_color"_v, RoomColour{0xFA7272FF}});
GAME_ROOM_OVERRIDE(map_re_4_market_hospital, 9, obj_humanHospital_lamp, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.4}, {"light_color"_v, RoomColour{0xFA7070FF}});
GAME_ROOM_OVERRIDE(map_re_4_market_hospital, 10, obj_ghost_alice_screaming,
                   {"anim_id"_v, "binding"}, {"chained"_v, true});
GAME_ROOM_OVERRIDE(map_re_4_market_hospital, 11, obj_map_title, {"text_key_id"_v, "HumanHospital"});

}  // namespace game
