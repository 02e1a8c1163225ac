// The creatures' companion lights (MonsterLight.h).
#include "game/monsters/MonsterLight.h"

#include "game/framework/sc_light.h"

namespace game::monster_light
{

void Create(Inst self, const Glow& glow)
{
    self["target_id"_v] = noone;
    self["light_scale"_v] = 1;
    self["target_scale"_v] = 1;
    self["target_alpha"_v] = glow.targetAlpha;
    self["image_alpha"_v] = 0.5;
    // Sprite 0 is a valid index, so only a negative value selects the light's own sprite.
    const Value sprite = glow.sprite < 0 ? self["sprite_index"_v].get() : Value(glow.sprite);
    self["glow_id"_v] = light_glow_create(sprite, self["x"_v], self["y"_v], self["image_xscale"_v],
                                          self["image_yscale"_v], 0, glow.alpha, glow.colour);
}

void Step(Inst self, const Glow& glow)
{
    const Value target = self["target_id"_v];
    // This test must come before the existence test: noone does not exist either, so a light still
    // waiting for its owner would otherwise destroy itself.
    if (target == Value(noone))
    {
        return;
    }
    if (!instance_exists(target).truthy())
    {
        instance_destroy();
        return;
    }
    // Each step covers an eighth of the remaining gap, so the change slows as it nears the goal.
    // From 1 towards 3 the scale goes 1.25, then about 1.47.
    self["light_scale"_v] += (self["target_scale"_v] - self["light_scale"_v]) / Value(8);
    self["image_alpha"_v] += (self["target_alpha"_v] - self["image_alpha"_v]) / Value(8);
    self["image_xscale"_v] = self["light_scale"_v];
    self["image_yscale"_v] = self["light_scale"_v];
    const Value id = self["glow_id"_v];
    // The glow is a separate instance that may already be gone; the light itself carries on
    // without it.
    if (instance_exists(id).truthy())
    {
        of(id)["x"_v] = self["x"_v];
        of(id)["y"_v] = self["y"_v];
        if (glow.turns)
        {
            of(id)["image_angle"_v] = self["image_angle"_v];
        }
        of(id)["image_xscale"_v] = self["image_xscale"_v];
        of(id)["image_yscale"_v] = self["image_yscale"_v];
    }
}

}  // namespace game::monster_light
