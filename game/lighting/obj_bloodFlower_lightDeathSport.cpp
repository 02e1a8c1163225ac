// obj_bloodFlower_lightDeathSport: one of the five rays a death leaves: 3 by 3, turning by 0 to
// 3 degrees a step and gone after 100 steps (see obj_bloodFlower_lightDeathSport.h).
#include "game/lighting/obj_bloodFlower_lightDeathSport.h"

namespace game
{

namespace turning_light
{

void Create(Inst self, const Turning& t)
{
    self["image_xscale"_v] = t.xscale;
    self["image_yscale"_v] = t.yscale;
    self["image_alpha"_v] = 1;
}

void Step(Inst self, const Turning& t)
{
    self["image_angle"_v] +=
        t.turnLow == t.turnHigh ? Value(t.turnLow) : irandom_range(t.turnLow, t.turnHigh);
    self["image_alpha"_v] += -t.fade;
    if (self["image_alpha"_v].get() <= Value(0))
    {
        instance_destroy();
    }
}

}  // namespace turning_light

namespace obj_bloodFlower_lightDeathSport_detail
{

constexpr turning_light::Turning kRay{3, 3, 0, 3, 0.01};

}  // namespace obj_bloodFlower_lightDeathSport_detail

GAME_INHERITED_PRECREATE(obj_bloodFlower_lightDeathSport)

GAME_EVENT(obj_bloodFlower_lightDeathSport, Create, 0)
{
    turning_light::Create(self, obj_bloodFlower_lightDeathSport_detail::kRay);
}

GAME_EVENT(obj_bloodFlower_lightDeathSport, Step, 0)
{
    turning_light::Step(self, obj_bloodFlower_lightDeathSport_detail::kRay);
}

}  // namespace game
