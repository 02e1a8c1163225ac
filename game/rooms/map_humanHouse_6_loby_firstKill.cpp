// The creation entries of map_humanHouse_6_loby_firstKill, one per placed instance that the room
// customises.
#include "game/core/Game.h"

namespace game
{

GAME_ROOM_OVERRIDE(map_humanHouse_6_loby_firstKill, 0, obj_light_manager, {"shadow_alpha"_v, 1},
                   {"target_shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_humanHouse_6_loby_firstKill, 1, obj_filed_bgm, {"bgm_asset_index"_v, 136});
// Entries 2 to 5, two lights and two ghosts, all name the instance 102440, so one id ties them.
// Entry 5 repeats this entry's five values.
GAME_ROOM_OVERRIDE(map_humanHouse_6_loby_firstKill, 2, obj_light_preset, {"toggle_duration"_v, 2},
                   {"light_wiggle_range"_v, 0.1}, {"max_light_strangth"_v, 0.7},
                   {"triger_inst"_v, 102440}, {"image_blend"_v, RoomColour{0xFF7F00FF}});
GAME_ROOM_OVERRIDE(map_humanHouse_6_loby_firstKill, 3, obj_npc_ghost_skel,
                   {"spr_face"_v, "spr_face_inPain"}, {"ghost_alpha"_v, 1},
                   {"triger_inst"_v, 102440}, {"anim_id"_v, "traped"});
// Only the animation and the trigger are given: unlike the possessed ghosts of
// map_humanHouse_4_loby_firstKill, this one sets no ghost_color and no toggle_duration.
GAME_ROOM_OVERRIDE(map_humanHouse_6_loby_firstKill, 4, obj_npc_ghost_skel,
                   {"anim_id"_v, "possessed"}, {"triger_inst"_v, 102440});
GAME_ROOM_OVERRIDE(map_humanHouse_6_loby_firstKill, 5, obj_light_preset, {"toggle_duration"_v, 2},
                   {"light_wiggle_range"_v, 0.1}, {"max_light_strangth"_v, 0.7},
                   {"triger_inst"_v, 102440}, {"image_blend"_v, RoomColour{0xFF7F00FF}});
// The same object takes the context_id "text_2" and "thePlan" in map_humanHouse_loby_1, so the
// context_id is what sets its uses apart.
GAME_ROOM_OVERRIDE(map_humanHouse_6_loby_firstKill, 6, obj_text_selfTalk_1,
                   {"context_id"_v, "text_2_firstKill"});
GAME_ROOM_OVERRIDE(map_humanHouse_6_loby_firstKill, 7, obj_nightDoor, {"key_numb"_v, 1},
                   {"target_room"_v, 69});

}  // namespace game
