// The creation entries of map_foxPolice_5_4, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// The shadow starts at its target of 0.7, between the full 1 of map_foxPolice_5_2_1 and the 0 of
// map_foxPolice_5_3.
GAME_ROOM_OVERRIDE(map_foxPolice_5_4, 0, obj_light_manager, {"shadow_alpha"_v, 0.7},
                   {"target_shadow_alpha"_v, 0.7});
GAME_ROOM_OVERRIDE(map_foxPolice_5_4, 1, obj_filed_bgm, {"bgm_asset_index"_v, 137});
GAME_ROOM_OVERRIDE(map_foxPolice_5_4, 2, obj_nightDoor, {"key_numb"_v, 1}, {"target_room"_v, 2});
// This and the next three entries are equal on purpose of placement: each one customises a
// different lamp, so none can be dropped as a duplicate.
GAME_ROOM_OVERRIDE(map_foxPolice_5_4, 3, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.6});
GAME_ROOM_OVERRIDE(map_foxPolice_5_4, 4, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.6});
GAME_ROOM_OVERRIDE(map_foxPolice_5_4, 5, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.6});
GAME_ROOM_OVERRIDE(map_foxPolice_5_4, 6, obj_foxPolice_lamp_day, {"max_light_strangth"_v, 0.6});

}  // namespace game
