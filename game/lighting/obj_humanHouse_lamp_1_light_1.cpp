// obj_humanHouse_lamp_1_light_1: the house light with a rare, strong flicker (see
// obj_humanHouse_lamp_1_light_1.h).
#include "game/lighting/obj_humanHouse_lamp_1_light_1.h"

#include "game/framework/sc_light.h"
#include "game/lighting/lighting_shared.h"

namespace game
{

namespace house_light
{

// Divides the remaining gap: with target 1 and no flicker, now_alpha goes 0, 0.25, 0.4375.
constexpr double kEasing = 4;

void Create(Inst self)
{
    self["target_alpha"_v] = 1;
    self["now_alpha"_v] = 0;
    self["alpha_wiggle"_v] = 0;
    self["alpha_wiggle_range"_v] = 0;
    self["glow_strangth"_v] = 0.27;
    self["glow_id"_v] = lighting_shared::MakeStandardGlow(self);
}

void Step(Inst self, const Value& wiggle)
{
    self["alpha_wiggle"_v] = wiggle;
    self["now_alpha"_v] += (self["target_alpha"_v] - self["now_alpha"_v]) / Value(kEasing);
    // The chair lamp leaves alpha_wiggle_range set when it goes dark, so without this test its
    // lights would go on flickering near 0.
    if (self["target_alpha"_v].get() > Value(0))
    {
        self["now_alpha"_v] += self["alpha_wiggle"_v];
        self["now_alpha"_v] = clamp(self["now_alpha"_v], 0, 1);
    }
    self["image_alpha"_v] = self["now_alpha"_v];
}

Drive Decide(Inst prop)
{
    const Value source = prop["triger_inst"_v];
    // Tested before instance_exists, which is false for noone: a prop without a source would
    // otherwise come out Frozen instead of Lit.
    if (source == Value(noone))
    {
        return Drive::Lit;
    }
    if (!instance_exists(source).truthy())
    {
        // The lights still run their own Step, easing towards the last target_alpha they were
        // given.
        return Drive::Frozen;
    }
    return of(source)["activate"_v].get() == Value(1) ? Drive::Lit : Drive::Dark;
}

}  // namespace house_light

GAME_EVENT(obj_humanHouse_lamp_1_light_1, Create, 0)
{
    house_light::Create(self);
}

GAME_EVENT(obj_humanHouse_lamp_1_light_1, Step, 0)
{
    house_light::Step(self, light_wiggle_value(self["alpha_wiggle_range"_v]));
}

}  // namespace game
