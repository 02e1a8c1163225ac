// obj_littleLamp: a little lamp with a lantern light 150 px above it; it shows frame 0 by day and
// frame 1 at full night, both ways.
#include "game/lighting/lighting_shared.h"

namespace game
{

GAME_EVENT(obj_littleLamp, Create, 0)
{
    instance_create_layer(self["x"_v], self["y"_v] - Value(150), "Instances_light",
                          obj_rabbitHouse_lantern_light);
}

GAME_EVENT(obj_littleLamp, Step, 0)
{
    self["image_index"_v] = lighting_shared::FullNight() ? 1 : 0;
}

}  // namespace game
