// The creation entries of map_foxPolice_3, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Gives the room's light, music, door and two lamps their starting values, with the shadow
// entering at 0.6 and heading for a target of 1.
GAME_ROOM_OVERRIDE(map_foxPolice_3, 0, obj_light_manager, {"shadow_alpha"_v, 0.6},
                   {"target_shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_foxPolice_3, 1, obj_filed_bgm, {"bgm_asset_index"_v, 131},
                   {"bgm_monsterTheme"_v, 100});
GAME_ROOM_OVERRIDE(map_foxPolice_3, 2, obj_nightDoor, {"key_numb"_v, 1}, {"target_room"_v, 68});
GAME_ROOM_OVERRIDE(map_foxPolice_3, 3, obj_foxPolice_lamp_day, {"light_scale"_v, 2.2},
                   {"max_light_strangth"_v, 0.3}, {"light_wiggle_range"_v, 0.02});
// Repeats entry 3 value for value, so the two lamps look alike only while both are changed
// together.
GAME_ROOM_OVERRIDE(map_foxPolice_3, 4, obj_foxPolice_lamp_day, {"light_scale"_v, 2.2},
                   {"max_light_strangth"_v, 0.3}, {"light_wiggle_range"_v, 0.02});

}  // namespace game
