// obj_flower_1: a flower that takes its night sprite (692) at full night, for the rest of the
// room.
#include "game/lighting/lighting_shared.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_flower_1)

GAME_EVENT(obj_flower_1, Step, 0)
{
    if (lighting_shared::FullNight())
    {
        self["sprite_index"_v] = 692;
    }
}

}  // namespace game
