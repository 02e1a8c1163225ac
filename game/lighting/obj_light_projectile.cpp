// obj_light_projectile: the light item_glow gives to items and projectiles. It sits on its target
// and eases an eighth of the way a step towards alpha 0.5 while the player is within glow_dist
// of it, towards 0 farther away; once the target is gone it stays, shrinks by an eighth a step and
// ends when its size or its alpha counts as 0. It draws only while its alpha is above 0.
#include "game/core/Game.h"

namespace game
{

namespace obj_light_projectile_detail
{

constexpr double kEasing = 8;
constexpr double kNearAlpha = 0.5;

}  // namespace obj_light_projectile_detail

GAME_INHERITED_PRECREATE(obj_light_projectile)

GAME_EVENT(obj_light_projectile, Create, 0)
{
    self["image_xscale"_v] = 1;
    self["image_yscale"_v] = 1;
    self["target_id"_v] = noone;
    self["target_alpha"_v] = 0;
    self["glow_dist"_v] = 500;
}

GAME_EVENT(obj_light_projectile, Step, 0)
{
    namespace lp = obj_light_projectile_detail;
    const Value target = self["target_id"_v];
    if (target != Value(noone))
    {
        if (instance_exists(target).truthy())
        {
            self["x"_v] = of(target)["x"_v];
            self["y"_v] = of(target)["y"_v];
            if (instance_exists(obj_player).truthy())
            {
                const Value d = point_distance(self["x"_v], self["y"_v], of(obj_player)["x"_v],
                                               of(obj_player)["y"_v]);
                // A distance that cannot be compared with glow_dist counts as far.
                self["target_alpha"_v] = d <= self["glow_dist"_v].get() ? lp::kNearAlpha : 0;
            }
        }
        else
        {
            self["image_xscale"_v] += (Value(0) - self["image_xscale"_v]) / Value(lp::kEasing);
            self["image_yscale"_v] += (Value(0) - self["image_yscale"_v]) / Value(lp::kEasing);
            if (self["image_xscale"_v].get() <= Value(0) || self["image_alpha"_v].get() <= Value(0))
            {
                instance_destroy();
            }
        }
    }
    self["image_alpha"_v] += (self["target_alpha"_v] - self["image_alpha"_v]) / Value(lp::kEasing);
}

GAME_EVENT(obj_light_projectile, Draw, 0)
{
    if (self["image_alpha"_v].get() > Value(0))
    {
        draw_self();
    }
}

}  // namespace game
