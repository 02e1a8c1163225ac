// obj_light_monster_teeth: the pulsing light of the teeth monster and its projectiles, with a
// red glow in its own sprite. Every 30 steps it jumps to size 1.5 and alpha 1 and then eases an
// eighth of the way a step towards 0.7 and 0.5 (from size 3 at first); its owner places it, and it
// ends in the first step after its target is gone.
#include "game/core/Game.h"
#include "game/framework/sc_light.h"

namespace game
{

namespace obj_light_monster_teeth_detail
{

constexpr double kEasing = 8;
constexpr double kBeat = 30;

}  // namespace obj_light_monster_teeth_detail

GAME_INHERITED_PRECREATE(obj_light_monster_teeth)

GAME_EVENT(obj_light_monster_teeth, Create, 0)
{
    self["target_id"_v] = noone;
    self["image_xscale"_v] = 3;
    self["image_yscale"_v] = 3;
    self["target_scale"_v] = 0.7;
    self["target_alpha"_v] = 0.5;
    self["image_alpha"_v] = 1;
    self["glow_id"_v] =
        light_glow_create(self["sprite_index"_v], self["x"_v], self["y"_v], self["image_xscale"_v],
                          self["image_yscale"_v], 0, 1, 255);
    self["light_pump_timer"_v] = 0;
}

GAME_EVENT(obj_light_monster_teeth, Step, 0)
{
    namespace mt = obj_light_monster_teeth_detail;
    const Value target = self["target_id"_v];
    if (target == Value(noone))
    {
        return;
    }
    if (!instance_exists(target).truthy())
    {
        instance_destroy();
        return;
    }
    self["image_alpha"_v] += (self["target_alpha"_v] - self["image_alpha"_v]) / Value(mt::kEasing);
    self["image_xscale"_v] +=
        (self["target_scale"_v] - self["image_xscale"_v]) / Value(mt::kEasing);
    self["image_yscale"_v] +=
        (self["target_scale"_v] - self["image_yscale"_v]) / Value(mt::kEasing);
    const Value glow = self["glow_id"_v];
    if (instance_exists(glow).truthy())
    {
        of(glow)["x"_v] = self["x"_v];
        of(glow)["y"_v] = self["y"_v];
        of(glow)["image_xscale"_v] = self["image_xscale"_v];
        of(glow)["image_yscale"_v] = self["image_yscale"_v];
    }
    self["light_pump_timer"_v] += 1;
    if (self["light_pump_timer"_v].get() >= Value(mt::kBeat))
    {
        self["image_xscale"_v] = 1.5;
        self["image_yscale"_v] = 1.5;
        self["image_alpha"_v] = 1;
        self["light_pump_timer"_v] = 0;
    }
}

}  // namespace game
