// obj_syringe_green: the flying green syringe that a launched green syringe item becomes. Walls
// stop it without a bounce; its hit box (a plain obj_damage_collision of its own sprite, damage
// 10 to enemies) ends it where a victim uses it up, in a green burst that leaves an empty
// syringe; spent, it fades out and lies there again as a green syringe item.
#include "game/world/Projectile.h"

namespace game
{

GAME_EVENT(obj_syringe_green, Create, 0)
{
    ProjectileCreate(self, kSyringe);
}

GAME_EVENT(obj_syringe_green, Alarm, 0)
{
    const Value box = ProjectileHitBox(self, obj_damage_collision, "hitBox"_v);
    of(box)["sprite_index"_v] = self["sprite_index"_v];
    of(box)["damage_target"_v] = "enemy";
    of(box)["target_id"_v] = self["id"_v];
}

GAME_EVENT(obj_syringe_green, Step, 0)
{
    switch (ProjectileStep(self, kSyringe))
    {
        case ProjectileEnd::Flying:
            return;
        case ProjectileEnd::Faded:
            instance_create_layer(self["x"_v], self["y"_v], self["layer"_v],
                                  obj_item_syringe_green);
            break;
        case ProjectileEnd::Hit:
            break;
    }
    instance_destroy();
}

GAME_EVENT(obj_syringe_green, Destroy, 0)
{
    if (ProjectileDestroy(self))
    {
        instance_create_layer(self["x"_v], self["y"_v], self["layer"_v],
                              obj_effect_syringe_green_explode_4);
        instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_item_syringe_empty);
    }
}

}  // namespace game
