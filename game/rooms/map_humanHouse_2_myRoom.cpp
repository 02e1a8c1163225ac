// The creation entries of map_humanHouse_2_myRoom, one per placed instance that the room
// customises.
#include "game/core/Game.h"
#include "game/core/RoomLinks.h"

namespace game
{

GAME_ROOM_OVERRIDE(map_humanHouse_2_myRoom, 0, obj_light_manager, {"shadow_alpha"_v, 0.4},
                   {"target_shadow_alpha"_v, 0.4});
GAME_ROOM_OVERRIDE(map_humanHouse_2_myRoom, 1, obj_humanHouse_candle_1, {"light_strangth"_v, 0.1},
                   {"light_wiggle_range"_v, 0.04}, {"light_color"_v, RoomColour{0xFF00C7FF}});
GAME_ROOM_OVERRIDE(map_humanHouse_2_myRoom, 2, obj_light_preset,
                   {"image_blend"_v, RoomColour{0xFFA34000}}, {"toggle_duration"_v, 1},
                   {"max_light_strangth"_v, 0.2}, {"light_wiggle_range"_v, 0.1});
GAME_ROOM_OVERRIDE(map_humanHouse_2_myRoom, 3, obj_light_preset, {"toggle_duration"_v, 1},
                   {"max_light_strangth"_v, 0.2}, {"image_blend"_v, RoomColour{0xFFA34000}},
                   {"light_wiggle_range"_v, 0.1});
GAME_ROOM_OVERRIDE(map_humanHouse_2_myRoom, 4, obj_humanHouse_candle_1, {"light_strangth"_v, 0.3},
                   {"light_wiggle_range"_v, 0.04}, {"light_color"_v, RoomColour{0xFF00C7FF}});
GAME_ROOM_OVERRIDE(map_humanHouse_2_myRoom, 5, obj_text_LisaIsSick, {"context_id"_v, "text_2"},
                   {"destroy_inst_0"_v, 104859});
GAME_ROOM_OVERRIDE(map_humanHouse_2_myRoom, 6, obj_npc_ghost_skel, {"anim_id"_v, "sleep"},
                   {"spr_face"_v, "spr_face_sleep"});
GAME_ROOM_OVERRIDE(map_humanHouse_2_myRoom, 7, obj_map_jumper, {"triger_inst"_v, 104836},
                   {"target_room"_v, 18});

// Not told by the room's data: the actor the scene removes at the end of its dialogue.
GAME_ROOM_LINKS_UNSPECIFIED(map_humanHouse_2_myRoom, 104859);

}  // namespace game
