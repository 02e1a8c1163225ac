// obj_teeth_projectile: the tooth that the corn teeth shoot at the player. A missile (see
// Projectile.h) that from its 50th step carries its hit box obj_teeth_projectile_hitBox, worth 1
// hit point to the player; a player that uses the hit box up ends it, as does its time. Where it
// ends it bursts (obj_effect_cornTeeth_explode).
#include "game/core/Creatures.h"
#include "game/world/Projectile.h"

namespace game
{

namespace obj_teeth_projectile_detail
{
constexpr double kArmAt = blows::obj_teeth_projectile.at;  // attack_timer
constexpr double kDamage = blows::obj_teeth_projectile.damage;
}  // namespace obj_teeth_projectile_detail

GAME_EVENT(obj_teeth_projectile, Create, 0)
{
    event_inherited();
    MissileCreate(self, kTooth);
}

GAME_EVENT(obj_teeth_projectile, Step, 0)
{
    using namespace obj_teeth_projectile_detail;
    const bool spent = MissileStep(self, kTooth) == MissileEnd::Spent;
    if (self["attack_timer"_v] == Value(kArmAt))
    {
        self["damage"_v] = kDamage;
        const Value box = ProjectileHitBox(self, blows::obj_teeth_projectile.box, "hitBox_id"_v);
        of(box)["damage_target"_v] = "player";
    }
    if (ProjectileHitBoxFollow(self, "hitBox_id"_v) || spent)
    {
        instance_destroy();
    }
}

GAME_EVENT(obj_teeth_projectile, Destroy, 0)
{
    MissileDestroy(self);
    instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_effect_cornTeeth_explode);
}

}  // namespace game
