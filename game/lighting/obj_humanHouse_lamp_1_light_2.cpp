// obj_humanHouse_lamp_1_light_2: the house light with a steady jitter (see
// obj_humanHouse_lamp_1_light_1.h).
#include "game/lighting/obj_humanHouse_lamp_1_light_1.h"

namespace game
{

GAME_EVENT(obj_humanHouse_lamp_1_light_2, Create, 0)
{
    house_light::Create(self);
}

GAME_EVENT(obj_humanHouse_lamp_1_light_2, Step, 0)
{
    const Value range = self["alpha_wiggle_range"_v];
    house_light::Step(self, random_range(-range, range));
}

}  // namespace game
