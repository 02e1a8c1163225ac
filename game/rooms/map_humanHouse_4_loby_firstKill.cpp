// The creation entries of map_humanHouse_4_loby_firstKill, one per placed instance that the room
// customises.
#include "game/core/Game.h"

namespace game
{

GAME_ROOM_OVERRIDE(map_humanHouse_4_loby_firstKill, 0, obj_light_manager, {"shadow_alpha"_v, 1},
                   {"target_shadow_alpha"_v, 1});
// Eight entries, 1, 2 and 4 to 9, name the instance 105997: both candles, all four ghosts and two
// of the three light presets. They hang on one id, so if that instance gets a new id, all eight
// have to follow.
GAME_ROOM_OVERRIDE(map_humanHouse_4_loby_firstKill, 1, obj_humanHouse_candle_1,
                   {"light_strangth"_v, 0.9}, {"light_color"_v, RoomColour{0xFF0000FF}},
                   {"light_wiggle_range"_v, 0.1}, {"triger_inst"_v, 105997});
GAME_ROOM_OVERRIDE(map_humanHouse_4_loby_firstKill, 2, obj_humanHouse_candle_1,
                   {"light_strangth"_v, 0.6}, {"light_color"_v, RoomColour{0xFF0000FF}},
                   {"light_wiggle_range"_v, 0.2}, {"triger_inst"_v, 105997});
// The one light preset in the room with no triger_inst. Its toggle_duration is 16, against 1 for
// every other entry that sets one.
GAME_ROOM_OVERRIDE(map_humanHouse_4_loby_firstKill, 3, obj_light_preset,
                   {"image_blend"_v, RoomColour{0xFF0000FF}}, {"toggle_duration"_v, 16},
                   {"light_wiggle_range"_v, 0.09}, {"max_light_strangth"_v, 0.5});
// This ghost gets a face and no animation or colour; the other three get an animation and a colour
// and no face.
GAME_ROOM_OVERRIDE(map_humanHouse_4_loby_firstKill, 4, obj_npc_ghost_skel,
                   {"spr_face"_v, "spr_face_panic"}, {"triger_inst"_v, 105997},
                   {"toggle_duration"_v, 1});
// Entries 5, 7 and 8 hold the same four values, so the three possessed ghosts stay alike only
// while they are edited together.
GAME_ROOM_OVERRIDE(map_humanHouse_4_loby_firstKill, 5, obj_npc_ghost_skel,
                   {"anim_id"_v, "possessed"}, {"ghost_color"_v, RoomColour{0xFF7F7FFF}},
                   {"triger_inst"_v, 105997}, {"toggle_duration"_v, 1});
GAME_ROOM_OVERRIDE(map_humanHouse_4_loby_firstKill, 6, obj_light_preset,
                   {"image_blend"_v, RoomColour{0xFFFFA67A}}, {"max_light_strangth"_v, 0.7},
                   {"light_wiggle_range"_v, 0.1}, {"toggle_duration"_v, 1},
                   {"triger_inst"_v, 105997});
GAME_ROOM_OVERRIDE(map_humanHouse_4_loby_firstKill, 7, obj_npc_ghost_skel,
                   {"anim_id"_v, "possessed"}, {"ghost_color"_v, RoomColour{0xFF7F7FFF}},
                   {"triger_inst"_v, 105997}, {"toggle_duration"_v, 1});
GAME_ROOM_OVERRIDE(map_humanHouse_4_loby_firstKill, 8, obj_npc_ghost_skel,
                   {"anim_id"_v, "possessed"}, {"ghost_color"_v, RoomColour{0xFF7F7FFF}},
                   {"triger_inst"_v, 105997}, {"toggle_duration"_v, 1});
// Same colour, range and duration as entry 6, at a strength of 0.4 in place of 0.7.
GAME_ROOM_OVERRIDE(map_humanHouse_4_loby_firstKill, 9, obj_light_preset,
                   {"image_blend"_v, RoomColour{0xFFFFA67A}}, {"triger_inst"_v, 105997},
                   {"max_light_strangth"_v, 0.4}, {"toggle_duration"_v, 1},
                   {"light_wiggle_range"_v, 0.1});
GAME_ROOM_OVERRIDE(map_humanHouse_4_loby_firstKill, 10, obj_filed_bgm, {"bgm_asset_index"_v, 136});

}  // namespace game
