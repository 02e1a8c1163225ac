// obj_bloodFlower_lightDeathSpot: the spot a death leaves. It shimmers in size between 4.2 and 5
// at alpha 0.5 beside a red glow of scale 2; 60 steps after its creation (alarm 0) the glow takes
// its size and alpha each step while the spot fades by 0.01 a step, and it ends at alpha 0
// (50 fading steps); its glow ends with it.
#include "game/core/Game.h"
#include "game/framework/sc_light.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_bloodFlower_lightDeathSpot)

GAME_EVENT(obj_bloodFlower_lightDeathSpot, Create, 0)
{
    self["image_xscale"_v] = 5;
    self["image_yscale"_v] = 5;
    self["image_alpha"_v] = 0.5;
    self["glow_id"_v] = light_glow_create(263, self["x"_v], self["y"_v], 2, 2, 0, 0.5, 255);
    self["destroy"_v] = false;
    alarm_set(0, 60);
}

GAME_EVENT(obj_bloodFlower_lightDeathSpot, Alarm, 0)
{
    self["destroy"_v] = true;
}

GAME_EVENT(obj_bloodFlower_lightDeathSpot, Step, 0)
{
    const Value size = random_range(4.2, 5);
    self["image_xscale"_v] = size;
    self["image_yscale"_v] = size;
    if (self["destroy"_v].get() == Value(true))
    {
        light_glow_set_ext(self["glow_id"_v], 263, self["x"_v], self["y"_v], size, size, 0,
                           self["image_alpha"_v], 255);
        self["image_alpha"_v] += -0.01;
        if (self["image_alpha"_v].get() <= Value(0))
        {
            instance_destroy();
        }
    }
}

}  // namespace game
