// The creation entries of map_humanHouse_loby_skull, one per placed instance that the room
// customises.
#include "game/core/Game.h"

namespace game
{

GAME_ROOM_OVERRIDE(map_humanHouse_loby_skull, 0, obj_light_manager, {"shadow_alpha"_v, 1},
                   {"target_shadow_alpha"_v, 1});
// The lights split by trigger: 112410 for candles 1, 2, 4, 5, 8 and 9, 112408 for entries 6, 10,
// 14 and 15, and 112409 for entries 11, 12, 16 and 17. Entries 3 and 7 name none. The groups are
// interleaved in the list, so a light's group has to be read from its triger_inst and not from its
// number.
GAME_ROOM_OVERRIDE(map_humanHouse_loby_skull, 1, obj_humanHouse_candle_1, {"triger_inst"_v, 112410},
                   {"light_color"_v, RoomColour{0xFF0000E5}});
GAME_ROOM_OVERRIDE(map_humanHouse_loby_skull, 2, obj_humanHouse_candle_1, {"triger_inst"_v, 112410},
                   {"light_color"_v, RoomColour{0xFF0000E5}});
// Presets 3 and 7 carry the same values as presets 3 and 6 of map_humanHouse_loby_meat, so the two
// lobbies match here only while both are edited alike.
GAME_ROOM_OVERRIDE(map_humanHouse_loby_skull, 3, obj_light_preset, {"max_light_strangth"_v, 0.5},
                   {"toggle_duration"_v, 4}, {"light_wiggle_range"_v, 0.09},
                   {"image_blend"_v, RoomColour{0xFF0000FF}});
GAME_ROOM_OVERRIDE(map_humanHouse_loby_skull, 4, obj_humanHouse_candle_1, {"triger_inst"_v, 112410},
                   {"light_color"_v, RoomColour{0xFF0000E5}});
GAME_ROOM_OVERRIDE(map_humanHouse_loby_skull, 5, obj_humanHouse_candle_1, {"triger_inst"_v, 112410},
                   {"light_color"_v, RoomColour{0xFF0000E5}});
// Candles 6 and 10 share trigger and colour, but 6 has the higher strength, 0.9 to 0.6, and the
// smaller range, 0.1 to 0.2.
GAME_ROOM_OVERRIDE(map_humanHouse_loby_skull, 6, obj_humanHouse_candle_1, {"light_strangth"_v, 0.9},
                   {"light_color"_v, RoomColour{0xFF0000FF}}, {"light_wiggle_range"_v, 0.1},
                   {"triger_inst"_v, 112408});
GAME_ROOM_OVERRIDE(map_humanHouse_loby_skull, 7, obj_light_preset,
                   {"image_blend"_v, RoomColour{0xFF0000FF}}, {"light_wiggle_range"_v, 0.1},
                   {"toggle_duration"_v, 4}, {"max_light_strangth"_v, 0.6});
GAME_ROOM_OVERRIDE(map_humanHouse_loby_skull, 8, obj_humanHouse_candle_1,
                   {"light_color"_v, RoomColour{0xFF0000E5}}, {"triger_inst"_v, 112410});
GAME_ROOM_OVERRIDE(map_humanHouse_loby_skull, 9, obj_humanHouse_candle_1,
                   {"light_color"_v, RoomColour{0xFF0000E5}}, {"triger_inst"_v, 112410});
GAME_ROOM_OVERRIDE(map_humanHouse_loby_skull, 10, obj_humanHouse_candle_1,
                   {"light_strangth"_v, 0.6}, {"light_color"_v, RoomColour{0xFF0000FF}},
                   {"light_wiggle_range"_v, 0.2}, {"triger_inst"_v, 112408});
GAME_ROOM_OVERRIDE(map_humanHouse_loby_skull, 11, obj_humanHouse_candle_1, {"light_strangth"_v, 1},
                   {"light_color"_v, RoomColour{0xFF0000FF}}, {"light_wiggle_range"_v, 0.1},
                   {"triger_inst"_v, 112409});
// Differs from entry 11 in the range alone, 0.06 against 0.1.
GAME_ROOM_OVERRIDE(map_humanHouse_loby_skull, 12, obj_humanHouse_candle_1, {"light_strangth"_v, 1},
                   {"light_color"_v, RoomColour{0xFF0000FF}}, {"light_wiggle_range"_v, 0.06},
                   {"triger_inst"_v, 112409});
GAME_ROOM_OVERRIDE(map_humanHouse_loby_skull, 13, obj_nightDoor, {"key_numb"_v, 2},
                   {"target_room"_v, 21});
// Entries 14 and 15 differ in strength alone, 1 and 0.5, and 16 is entry 15 with the trigger
// 112409 in place of 112408.
GAME_ROOM_OVERRIDE(map_humanHouse_loby_skull, 14, obj_light_preset,
                   {"image_blend"_v, RoomColour{0xFF0000FF}}, {"toggle_duration"_v, 16},
                   {"light_wiggle_range"_v, 0.09}, {"max_light_strangth"_v, 1},
                   {"triger_inst"_v, 112408});
GAME_ROOM_OVERRIDE(map_humanHouse_loby_skull, 15, obj_light_preset,
                   {"image_blend"_v, RoomColour{0xFF0000FF}}, {"toggle_duration"_v, 16},
                   {"light_wiggle_range"_v, 0.09}, {"max_light_strangth"_v, 0.5},
                   {"triger_inst"_v, 112408});
GAME_ROOM_OVERRIDE(map_humanHouse_loby_skull, 16, obj_light_preset,
                   {"image_blend"_v, RoomColour{0xFF0000FF}}, {"toggle_duration"_v, 16},
                   {"light_wiggle_range"_v, 0.09}, {"max_light_strangth"_v, 0.5},
                   {"triger_inst"_v, 112409});
// The light values are those of entry 7; the added trigger puts this one in the 112409 group. Its
// duration is 4, against the 16 of the group's other preset, entry 16.
GAME_ROOM_OVERRIDE(map_humanHouse_loby_skull, 17, obj_light_preset,
                   {"image_blend"_v, RoomColour{0xFF0000FF}}, {"triger_inst"_v, 112409},
                   {"max_light_strangth"_v, 0.6}, {"toggle_duration"_v, 4},
                   {"light_wiggle_range"_v, 0.1});
// Sets the text alone: "give_flower_1" here, "give_flower_2" for the guide in
// map_humanHouse_loby_meat.
GAME_ROOM_OVERRIDE(map_humanHouse_loby_skull, 18, obj_gui_tuto_keyGuide,
                   {"text_key_id"_v, "give_flower_1"});

}  // namespace game
