// The creation entries of map_foxPolice_132, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

GAME_ROOM_OVERRIDE(map_foxPolice_132, 0, obj_light_manager, {"shadow_alpha"_v, 0.2},
                   {"target_shadow_alpha"_v, 0.2});
GAME_ROOM_OVERRIDE(map_foxPolice_132, 1, obj_magicDoor_parent, {"key_numb"_v, 0});

}  // namespace game
