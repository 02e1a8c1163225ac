// obj_arrow: the flying arrow that a launched arrow item becomes. It flies over every wall but the
// unbreakable ones, off which it bounces, carries its hit box obj_arrow_damage (the arrow's damage
// 1 and damage_target), and where a victim uses that up (a breakable wall too) leaves the strike's
// mark obj_effect_arrow_hit turned like itself and is gone; spent, it fades out.
#include "game/world/Projectile.h"

namespace game
{

GAME_EVENT(obj_arrow, Create, 0)
{
    ProjectileCreate(self, kArrow);
}

GAME_EVENT(obj_arrow, Alarm, 0)
{
    of(ProjectileHitBox(self, obj_arrow_damage, "hitBox"_v))["damage_target"_v] =
        self["damage_target"_v];
}

GAME_EVENT(obj_arrow, Step, 0)
{
    switch (ProjectileStep(self, kArrow))
    {
        case ProjectileEnd::Flying:
            return;
        case ProjectileEnd::Hit:
        {
            const Value hit = instance_create_layer(self["x"_v], self["y"_v], self["layer"_v],
                                                    obj_effect_arrow_hit);
            self["ef_hit"_v] = hit;
            of(hit)["target_angle"_v] = self["image_angle"_v];
            break;
        }
        case ProjectileEnd::Faded:
            break;
    }
    instance_destroy();
}

GAME_EVENT(obj_arrow, Destroy, 0)
{
    ProjectileDestroy(self);
}

}  // namespace game
