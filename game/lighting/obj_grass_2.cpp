// obj_grass_2: grass that takes its night sprite (149) at full night, for the rest of the room.
#include "game/lighting/lighting_shared.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_grass_2)

GAME_EVENT(obj_grass_2, Step, 0)
{
    if (lighting_shared::FullNight())
    {
        self["sprite_index"_v] = 149;
    }
}

}  // namespace game
