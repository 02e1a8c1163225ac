// obj_light_torch: the light fire_create gives to a fire source. It sits on its target at its
// anchor, eases an eighth of the way a step towards 0.5 (with a flicker of up to 0.03) while the
// target's fire is on and towards 0 while it is out, carries an orange standard glow at a tenth
// of its alpha, and after its target is gone fades out and ends at strength 0.1 or less. A target
// without a variable "fire" leaves it as it is.
#include "game/core/Game.h"
#include "game/lighting/lighting_shared.h"

namespace game
{

namespace obj_light_torch_detail
{

constexpr double kEasing = 8;
constexpr double kFlicker = 0.03;
constexpr double kLit = 0.5;
constexpr double kGone = 0.1;

}  // namespace obj_light_torch_detail

GAME_INHERITED_PRECREATE(obj_light_torch)

GAME_EVENT(obj_light_torch, Create, 0)
{
    self["glow_strangth"_v] = 0.1;
    self["glow_id"_v] = lighting_shared::MakeStandardGlow(self);
    self["glow_strangth"_v] = 0.1;
    self["light_strangth"_v] = 0;
    of(self["glow_id"_v])["glow_strangth"_v] = 0.1;
    self["max_light_strangth"_v] = 0.5;
    self["target_id"_v] = noone;
    self["image_blend"_v] = 4235519;
    self["anchor_x"_v] = 0;
    self["anchor_y"_v] = 0;
}

GAME_EVENT(obj_light_torch, Step, 0)
{
    namespace lt = obj_light_torch_detail;
    self["light_strangth"_v] +=
        (self["max_light_strangth"_v] - self["light_strangth"_v]) / Value(lt::kEasing);
    if (self["max_light_strangth"_v].get() > Value(0))
    {
        self["light_strangth"_v] += random_range(-lt::kFlicker, lt::kFlicker);
    }
    self["image_alpha"_v] = self["light_strangth"_v];
    const Value target = self["target_id"_v];
    if (target == Value(noone))
    {
        return;
    }
    if (instance_exists(target).truthy())
    {
        if (variable_instance_exists(target, "fire").truthy())
        {
            const Target t = of(target);
            self["x"_v] = t["x"_v] + self["anchor_x"_v];
            self["y"_v] = t["y"_v] + self["anchor_y"_v];
            self["max_light_strangth"_v] = t["fire"_v].get() == Value(false) ? 0 : lt::kLit;
        }
    }
    else
    {
        self["max_light_strangth"_v] = 0;
        if (self["light_strangth"_v].get() <= Value(lt::kGone))
        {
            instance_destroy();
        }
    }
}

}  // namespace game
