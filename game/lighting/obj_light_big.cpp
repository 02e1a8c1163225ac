// obj_light_big: a light whose size shimmers between 4 and 4.1 on both axes, anew every step.
#include "game/core/Game.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_light_big)

GAME_EVENT(obj_light_big, Step, 0)
{
    self["ran_size_add"_v] = random_range(4, 4.1);
    self["image_xscale"_v] = self["ran_size_add"_v];
    self["image_yscale"_v] = self["ran_size_add"_v];
}

}  // namespace game
