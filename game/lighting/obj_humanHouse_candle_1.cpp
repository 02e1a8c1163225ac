// obj_humanHouse_candle_1: a candle: one house light and, while lit, a flame effect, both at
// light_y above its origin. Lit (no source, or its source's activate at 1) it keeps one flame and
// drives its light to light_strangth with a flicker of light_wiggle_range; dark, it lets the flame
// burn out and drives the light to 0; while its source is gone it writes nothing.
#include "game/lighting/obj_humanHouse_lamp_1_light_1.h"

namespace game
{

GAME_EVENT(obj_humanHouse_candle_1, PreCreate, 0)
{
    event_inherited();
    self["light_strangth"_v] = 1;
    self["light_wiggle_range"_v] = 0.1;
    self["light_color"_v] = Value(int64_t{0xFF2B2BE5});
    self["triger_inst"_v] = noone;
    self["light_y"_v] = -130;
}

GAME_EVENT(obj_humanHouse_candle_1, Create, 0)
{
    event_inherited();
    self["ef_inst"_v] = noone;
    self["light_main"_v] = instance_create_layer(self["x"_v], self["y"_v] + self["light_y"_v],
                                                 "Instances_light", obj_humanHouse_lamp_1_light_2);
    const Target light = of(self["light_main"_v]);
    light["image_xscale"_v] = 1;
    light["image_yscale"_v] = 1;
    light["image_blend"_v] = self["light_color"_v];
}

GAME_EVENT(obj_humanHouse_candle_1, Step, 0)
{
    const house_light::Drive drive = house_light::Decide(self);
    const Target light = of(self["light_main"_v]);
    if (drive == house_light::Drive::Lit)
    {
        if (self["ef_inst"_v].get() == Value(noone))
        {
            self["ef_inst"_v] = instance_create_layer(self["x"_v], self["y"_v] + self["light_y"_v],
                                                      "Instances_light", obj_effect_caldle_glow);
        }
        light["target_alpha"_v] = self["light_strangth"_v];
        light["alpha_wiggle_range"_v] = self["light_wiggle_range"_v];
    }
    else if (drive == house_light::Drive::Dark)
    {
        const Value flame = self["ef_inst"_v];
        if (instance_exists(flame).truthy() && flame != Value(noone))
        {
            of(flame)["destroy_activate"_v] = true;
            self["ef_inst"_v] = noone;
        }
        light["target_alpha"_v] = 0;
        light["alpha_wiggle_range"_v] = 0;
    }
}

}  // namespace game
