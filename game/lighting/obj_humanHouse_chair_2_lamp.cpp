// obj_humanHouse_chair_2_lamp: a chair with a lamp: an upper and a lower house light (rare
// flicker, turned up and down) at half its strength and a main one twice as large at its full
// strength, all 240 px above it, lit or dark by its source like a candle; it draws sprite 589
// 120 px above itself.
#include "game/lighting/obj_humanHouse_lamp_1_light_1.h"

namespace game
{

namespace obj_humanHouse_chair_2_lamp_detail
{

Value MakeLight(Inst self, Obj type)
{
    const Value light =
        instance_create_layer(self["x"_v], self["light_orgin_y"_v], "Instances_light", type);
    of(light)["image_blend"_v] = self["light_color"_v];
    return light;
}

}  // namespace obj_humanHouse_chair_2_lamp_detail

GAME_EVENT(obj_humanHouse_chair_2_lamp, PreCreate, 0)
{
    event_inherited();
    self["light_strangth"_v] = 0;
    self["light_wiggle_range"_v] = 0;
    self["light_color"_v] = Value(int64_t{0xFFFFFFFF});
    self["triger_inst"_v] = noone;
}

GAME_EVENT(obj_humanHouse_chair_2_lamp, Create, 0)
{
    namespace cl = obj_humanHouse_chair_2_lamp_detail;
    event_inherited();
    self["light_orgin_y"_v] = self["y"_v] - Value(240);
    self["light_top"_v] = cl::MakeLight(self, obj_humanHouse_lamp_1_light_1);
    of(self["light_top"_v])["image_angle"_v] = 90;
    self["light_bot"_v] = cl::MakeLight(self, obj_humanHouse_lamp_1_light_1);
    of(self["light_bot"_v])["image_angle"_v] = -90;
    self["light_main"_v] = cl::MakeLight(self, obj_humanHouse_lamp_1_light_2);
    of(self["light_main"_v])["image_xscale"_v] = 2;
    of(self["light_main"_v])["image_yscale"_v] = 2;
}

GAME_EVENT(obj_humanHouse_chair_2_lamp, Step, 0)
{
    const house_light::Drive drive = house_light::Decide(self);
    const Value lights[] = {self["light_top"_v], self["light_bot"_v], self["light_main"_v]};
    if (drive == house_light::Drive::Lit)
    {
        const Value half = self["light_strangth"_v] / Value(2);
        of(lights[0])["target_alpha"_v] = half;
        of(lights[1])["target_alpha"_v] = half;
        of(lights[2])["target_alpha"_v] = self["light_strangth"_v];
        for (const Value& light : lights)
        {
            of(light)["alpha_wiggle_range"_v] = self["light_wiggle_range"_v];
        }
    }
    else if (drive == house_light::Drive::Dark)
    {
        for (const Value& light : lights)
        {
            of(light)["target_alpha"_v] = 0;
        }
    }
}

GAME_EVENT(obj_humanHouse_chair_2_lamp, Draw, 0)
{
    event_inherited();
    draw_sprite_ext(589, 0, self["x"_v], self["y"_v] - Value(120), 1, 1, 0, 16777215, 1);
}

}  // namespace game
