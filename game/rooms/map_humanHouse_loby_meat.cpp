// The creation entries of map_humanHouse_loby_meat, one per placed instance that the room
// customises.
#include "game/core/Game.h"

namespace game
{

GAME_ROOM_OVERRIDE(map_humanHouse_loby_meat, 0, obj_light_manager, {"shadow_alpha"_v, 1},
                   {"target_shadow_alpha"_v, 1});
// Six entries, 1, 2, 4, 5, 7 and 8, name the instance 107704; presets 3 and 6 name no trigger.
GAME_ROOM_OVERRIDE(map_humanHouse_loby_meat, 1, obj_light_preset, {"triger_inst"_v, 107704});
// The five candles hold the same colour and trigger and set no strength or range. Entries 7 and 8
// write the two pairs the other way round, with the same values.
GAME_ROOM_OVERRIDE(map_humanHouse_loby_meat, 2, obj_humanHouse_candle_1, {"triger_inst"_v, 107704},
                   {"light_color"_v, RoomColour{0xFF0000E5}});
GAME_ROOM_OVERRIDE(map_humanHouse_loby_meat, 3, obj_light_preset, {"max_light_strangth"_v, 0.5},
                   {"toggle_duration"_v, 4}, {"light_wiggle_range"_v, 0.09},
                   {"image_blend"_v, RoomColour{0xFF0000FF}});
GAME_ROOM_OVERRIDE(map_humanHouse_loby_meat, 4, obj_humanHouse_candle_1, {"triger_inst"_v, 107704},
                   {"light_color"_v, RoomColour{0xFF0000E5}});
GAME_ROOM_OVERRIDE(map_humanHouse_loby_meat, 5, obj_humanHouse_candle_1, {"triger_inst"_v, 107704},
                   {"light_color"_v, RoomColour{0xFF0000E5}});
GAME_ROOM_OVERRIDE(map_humanHouse_loby_meat, 6, obj_light_preset,
                   {"image_blend"_v, RoomColour{0xFF0000FF}}, {"light_wiggle_range"_v, 0.1},
                   {"toggle_duration"_v, 4}, {"max_light_strangth"_v, 0.6});
GAME_ROOM_OVERRIDE(map_humanHouse_loby_meat, 7, obj_humanHouse_candle_1,
                   {"light_color"_v, RoomColour{0xFF0000E5}}, {"triger_inst"_v, 107704});
GAME_ROOM_OVERRIDE(map_humanHouse_loby_meat, 8, obj_humanHouse_candle_1,
                   {"light_color"_v, RoomColour{0xFF0000E5}}, {"triger_inst"_v, 107704});
// No keyboard_guide_id is set, unlike the guides of map_humanHouse_loby_1, which pair a text with
// a key.
GAME_ROOM_OVERRIDE(map_humanHouse_loby_meat, 9, obj_gui_tuto_keyGuide,
                   {"text_key_id"_v, "give_flower_2"});

}  // namespace game
