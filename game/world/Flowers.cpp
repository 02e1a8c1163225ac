// Flowers: the withered flowers' squash (see Flowers.h).
#include "game/world/Flowers.h"

#include "game/framework/sc_camera_set.h"
#include "game/framework/sc_search.h"
#include "game/world/Props.h"

namespace game::flowers
{

// Drives the withered look and the death of the key flowers. The squash is a state held only in
// the two image scales: one call sets them far from 1, and a call per step brings them back. On a
// death, the value returned by PushDarkness is meant to go into DeathBurst, which picks its small
// or large effect by comparing it with 1. The push therefore has to come first.
void StartSquash(Inst self)
{
    self["image_xscale"_v] = 0.2;
    self["image_yscale"_v] = 5;
}

void EaseSquash(Inst self)
{
    // Both axes are tested together, so easing goes on while either is off 1. Each call removes an
    // eighth of what is left: x goes 0.2, 0.3, 0.3875 while y goes 5, 4.5, 4.0625.
    if (self["image_xscale"_v] != Value(1) || self["image_yscale"_v] != Value(1))
    {
        self["image_xscale"_v] += (Value(1) - self["image_xscale"_v]) / Value(8);
        self["image_yscale"_v] += (Value(1) - self["image_yscale"_v]) / Value(8);
    }
}

Value PushDarkness(double amount)
{
    if (!instance_exists(obj_light_manager).truthy())
    {
        // As a target, 0 is below 1, so a DeathBurst given this result plays the ordinary burst.
        return 0;
    }
    // With a target of 0.75, an amount of 0.25 returns 1, which is enough for the blood explosion;
    // a sum above 1 has the same result.
    const Value target = of(obj_light_manager)["target_shadow_alpha"_v].get() + Value(amount);
    of(obj_light_manager)["target_shadow_alpha"_v] = target;
    return target;
}

// A shake towards the player; none in a room without one.
void ShakeTowardsPlayer(Inst self, double strength)
{
    if (!instance_exists(obj_player).truthy())
    {
        return;
    }
    camera_set_shake(strength, point_direction(self["x"_v], self["y"_v], of(obj_player)["x"_v],
                                               of(obj_player)["y"_v]));
}

void DeathBurst(Inst self, const Value& target, double rise)
{
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    // y grows downwards, so subtracting raises the effects above the flower's foot.
    const Value up = y - Value(rise);
    props::PlaySfx(6);
    audio_trace_create(x, y, 1);
    instance_create_layer(x, y, "instances_gui", obj_shader_sceneFringe_creater);
    if (target < Value(1))
    {
        ShakeTowardsPlayer(self, 25);
        instance_create_layer(x, up, "Instances_light", obj_effect_bloodFlower_pick);
        return;
    }
    // Each sound leaves its own noise trace. With the one from the pluck above, a full-night death
    // makes three traces at the same point.
    for (double sound : {72.0, 28.0})
    {
        props::PlaySfx(sound);
        audio_trace_create(x, y, 1);
    }
    ShakeTowardsPlayer(self, 160);
    instance_create_layer(x, up, self["layer"_v], obj_effect_bloodFlower_bleed);
    instance_create_layer(x, up, self["layer"_v], obj_effect_bloodFlower_bloodStain);
    instance_create_layer(x, y, self["layer"_v], obj_effect_bloodFlower_explode);
    instance_create_layer(x, up, "Instances_light", obj_bloodFlower_lightDeathSpot);
    // The rays share one origin and differ only in their angle. Each is picked on its own, so two
    // may overlap.
    for (int i = 0; i < 5; ++i)
    {
        const Value ray =
            instance_create_layer(x, up, "Instances_light", obj_bloodFlower_lightDeathSport);
        of(ray)["image_angle"_v] = irandom_range(0, 360);
    }
}

}  // namespace game::flowers
