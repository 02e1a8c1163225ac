// The flying projectiles (see Projectile.h).
#include "game/world/Projectile.h"

#include "game/framework/sc_customSpeed.h"
#include "game/framework/sc_search.h"
#include "game/items/sc_item.h"

namespace game
{

namespace Projectile_detail
{

// Runs two kinds of flying object whose state lives in variables on the instance. For both, a
// create call sets up that state and the attached effects, a step call moves the object and
// returns how the step ended, and a destroy call lets go of what is attached. The step never
// destroys its own instance: the caller must act on the result. Hit boxes are tracked by id, where
// noone means none was made and an id without an instance means it was used up.
constexpr double kSound = 78;
constexpr double kGlowDistance = 1000;
constexpr double kSlowSpeed = 3;  // counts its lingering while no faster
constexpr double kLinger = 10;    // steps before it fades
constexpr double kFade = 0.1;     // per step
constexpr double kGone = 0.1;     // destroyed at this opacity or less

// Whether the projectile made a hit box, held in var, that no longer exists.
bool HitBoxUsedUp(Inst self, Var var)
{
    const Value box = self[var];
    // The first test keeps the time before the box is made from counting as a hit.
    return box != Value(noone) && !instance_exists(box).truthy();
}

// Removes the hit box held in var if it is still there; a flying hit box sets off no effect.
void HitBoxRemove(Inst self, Var var)
{
    const Value box = self[var];
    if (box != Value(noone) && instance_exists(box).truthy())
    {
        instance_destroy(box);
    }
}

constexpr double kAimAbove = 100;  // the player's body above its feet
constexpr double kMissileTime = 170;

}  // namespace Projectile_detail

void ProjectileCreate(Inst self, const Projectile& p)
{
    using namespace Projectile_detail;
    self["layer"_v] = layer_get_id("Instances_effect");
    const Value glow = instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], p.glow);
    self["ef_arrow_glow"_v] = glow;
    of(glow)["target_id"_v] = self["id"_v];
    // Must be set before ProjectileHitBox runs, since that copies it from here into the box.
    self["damage"_v] = p.damage;
    customSpeed_create();
    self["attack_timer"_v] = 0;
    alarm_set(0, 1);
    self["hitBox"_v] = noone;
    item_glow(kGlowDistance);
    audio_trace_create(self["x"_v], self["y"_v], 1);
    audio_play_sound(kSound, 0, false);
    if (p.soundGain >= 0)
    {
        // A sfx_vol of 0.5 with the arrow's 0.8 gives a gain of 0.4.
        audio_sound_gain(kSound, global["sfx_vol"_v] * Value(p.soundGain), 0);
    }
}

Value ProjectileHitBox(Inst self, Obj type, Var var)
{
    const Value box = instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], type);
    self[var] = box;
    of(box)["damage"_v] = self["damage"_v];
    return box;
}

bool ProjectileHitBoxFollow(Inst self, Var var)
{
    const Value box = self[var];
    if (box != Value(noone) && instance_exists(box).truthy())
    {
        of(box)["x"_v] = self["x"_v];
        of(box)["y"_v] = self["y"_v];
    }
    // Tested after the move, so a box that has gone is not written to but is still reported.
    return Projectile_detail::HitBoxUsedUp(self, var);
}

ProjectileEnd ProjectileStep(Inst self, const Projectile& p)
{
    using namespace Projectile_detail;
    if (p.flies)
    {
        customSpeed_update_fly(true);
    }
    else
    {
        customSpeed_update(false);
    }
    self["image_angle"_v] = self["move_angle"_v];
    const bool hit = ProjectileHitBoxFollow(self, "hitBox"_v);
    if (self["move_speed"_v] <= Value(kSlowSpeed))
    {
        // The count is never reset here, so slow steps add up even if faster ones come between
        // them.
        self["attack_timer"_v] += 1;
    }
    if (self["attack_timer"_v] >= Value(kLinger))
    {
        // The tenth slow step already fades: opacity goes from 1 to 0.9, and after nine fades it
        // is about 0.1, the limit.
        self["image_alpha"_v] -= kFade;
        if (self["image_alpha"_v] <= Value(kGone))
        {
            // Fading out takes precedence over a hit found in the same step. ProjectileDestroy
            // looks at the box again, so that hit is still reported there.
            return ProjectileEnd::Faded;
        }
    }
    return hit ? ProjectileEnd::Hit : ProjectileEnd::Flying;
}

bool ProjectileDestroy(Inst self)
{
    const Value glow = self["ef_arrow_glow"_v];
    if (instance_exists(glow).truthy())
    {
        of(glow)["destroy_activate"_v] = true;
    }
    // This has to come before HitBoxRemove. Removal leaves the id in the variable, so a later test
    // would take the removed box for one used up by a victim.
    if (Projectile_detail::HitBoxUsedUp(self, "hitBox"_v))
    {
        return true;
    }
    Projectile_detail::HitBoxRemove(self, "hitBox"_v);
    return false;
}

void MissileCreate(Inst self, const Missile& m)
{
    using namespace Projectile_detail;
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    // Stays 0 when there is no player, and the missile then flies to the right.
    self["move_angle"_v] = 0;
    // chase_speed is read once, so a later change of the global doesn't alter a missile already
    // made.
    self["move_speed"_v] = Value(m.flight) * global["chase_speed"_v];
    self["attack_timer"_v] = 0;
    self["aimed"_v] = instance_exists(obj_player).truthy();
    if (self["aimed"_v] == Value(true))
    {
        self["aim_x"_v] = of(obj_player)["x"_v];
        // A player at (400, 300) is aimed at as (400, 200). The spot is fixed here and does not
        // follow the player.
        self["aim_y"_v] = of(obj_player)["y"_v] - Value(kAimAbove);
        self["move_angle"_v] = point_direction(x, y, self["aim_x"_v], self["aim_y"_v]);
    }
    const Value light = instance_create_layer(x, y, "Instances_light", obj_light_monster_teeth);
    self["main_light_id"_v] = light;
    of(light)["target_id"_v] = self["id"_v];
    // A larger depth is drawn earlier, which puts the blood behind the missile.
    const Value bleed =
        instance_create_depth(x, y, self["depth"_v] + Value(1), obj_effect_shipUndertaker_bleed);
    self["bleed_ef_id"_v] = bleed;
    of(bleed)["target_id"_v] = self["id"_v];
    // MissileDestroy looks at this variable even for a missile that never made a box; noone makes
    // it skip the removal.
    self["hitBox_id"_v] = noone;
    self["target_id"_v] = noone;
}

MissileEnd MissileStep(Inst self, const Missile& m)
{
    using namespace Projectile_detail;
    self["attack_timer"_v] += 1;
    // The count is raised first, so the tooth hangs for 39 steps and makes its first move on the
    // 40th.
    if (self["attack_timer"_v] < Value(m.lightFrom))
    {
        return MissileEnd::Flying;
    }
    // The flight: straight on, or the rest of the way onto the spot it aimed at.
    const bool landing = m.lands && self["aimed"_v] == Value(true) &&
                         point_distance(self["x"_v], self["y"_v], self["aim_x"_v],
                                        self["aim_y"_v]) <= self["move_speed"_v];
    // Within one step of the spot, the missile is put exactly on it. With a speed of 12 and 9
    // pixels left, a normal move would overshoot by 3.
    if (landing)
    {
        self["x"_v] = self["aim_x"_v];
        self["y"_v] = self["aim_y"_v];
    }
    else
    {
        self["x"_v] += lengthdir_x(self["move_speed"_v], self["move_angle"_v]);
        self["y"_v] += lengthdir_y(self["move_speed"_v], self["move_angle"_v]);
    }
    const Value light = self["main_light_id"_v];
    if (instance_exists(light).truthy())
    {
        of(light)["x"_v] = self["x"_v];
        of(light)["y"_v] = self["y"_v] + Value(m.lightDy);
    }
    // Returned only after the light has been moved too, and ahead of the time check, so a landing
    // on the last step still counts as one.
    if (landing)
    {
        return MissileEnd::Landed;
    }
    // Hanging steps count as well: the tooth moves on counts 40 to 171, which is 132 moves at
    // most.
    return self["attack_timer"_v] > Value(kMissileTime) ? MissileEnd::Spent : MissileEnd::Flying;
}

void MissileDestroy(Inst self)
{
    const Value light = self["main_light_id"_v];
    if (instance_exists(light).truthy())
    {
        instance_destroy(light);
    }
    Projectile_detail::HitBoxRemove(self, "hitBox_id"_v);
}

}  // namespace game
