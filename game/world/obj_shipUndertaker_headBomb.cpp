// obj_shipUndertaker_headBomb: the head that the ship undertaker throws. A missile (see
// Projectile.h) tied to its thrower, whose light rides 90 pixels above it; it bursts on the spot
// it was aimed at, when its time is up, or when its thrower is gone. The burst, 90 pixels above
// it, is the teeth blast obj_npc_teethMonster_hitBox that hurts the player and the two teeth
// explosions.
#include "game/world/Projectile.h"

namespace game
{

namespace obj_shipUndertaker_headBomb_detail
{
constexpr double kBurstAbove = 90;
}  // namespace obj_shipUndertaker_headBomb_detail

GAME_EVENT(obj_shipUndertaker_headBomb, Create, 0)
{
    event_inherited();
    MissileCreate(self, kHeadBomb);
}

GAME_EVENT(obj_shipUndertaker_headBomb, Step, 0)
{
    const Value thrower = self["target_id"_v];
    if (thrower != Value(noone) && !instance_exists(thrower).truthy())
    {
        instance_destroy();
        return;
    }
    if (MissileStep(self, kHeadBomb) != MissileEnd::Flying)
    {
        instance_destroy();
    }
}

GAME_EVENT(obj_shipUndertaker_headBomb, Destroy, 0)
{
    const Value x = self["x"_v];
    const Value y = self["y"_v] - Value(obj_shipUndertaker_headBomb_detail::kBurstAbove);
    const Value layer = self["layer"_v];
    instance_create_layer(x, y, layer, obj_npc_teethMonster_hitBox);
    instance_create_layer(x, y, layer, obj_effect_teethExplode);
    instance_create_layer(x, y, layer, obj_effect_teethExplode2);
    MissileDestroy(self);
}

}  // namespace game
