// The flying projectiles (see Projectile.h).
#include "game/world/Projectile.h"

#include "game/framework/sc_customSpeed.h"
#include "game/framework/sc_search.h"
#include "game/items/sc_item.h"

namespace game
{

namespace Projectile_detail
{

constexpr double kSound = 78;
constexpr double kGlowDistance = 1000;
constexpr double kSlowSpeed = 3;  // counts its lingering while no faster
constexpr double kLinger = 10;    // steps before it fades
constexpr double kFade = 0.1;     // per step
constexpr double kGone = 0.1;     // destroyed at this opacity or less

// Whether the projectile made a hit box that no longer exists.
bool HitBoxUsedUp(Inst self)
{
    const Value box = self["hitBox"_v];
    return box != Value(noone) && !instance_exists(box).truthy();
}

}  // namespace Projectile_detail

void ProjectileCreate(Inst self, const Projectile& p)
{
    using namespace Projectile_detail;
    self["layer"_v] = layer_get_id("Instances_effect");
    const Value glow = instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], p.glow);
    self["ef_arrow_glow"_v] = glow;
    of(glow)["target_id"_v] = self["id"_v];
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
        audio_sound_gain(kSound, global["sfx_vol"_v] * Value(p.soundGain), 0);
    }
}

Value ProjectileHitBox(Inst self, Obj type)
{
    const Value box = instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], type);
    self["hitBox"_v] = box;
    of(box)["damage"_v] = self["damage"_v];
    return box;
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
    const Value box = self["hitBox"_v];
    if (box != Value(noone) && instance_exists(box).truthy())
    {
        of(box)["x"_v] = self["x"_v];
        of(box)["y"_v] = self["y"_v];
    }
    if (self["move_speed"_v] <= Value(kSlowSpeed))
    {
        self["attack_timer"_v] += 1;
    }
    if (self["attack_timer"_v] >= Value(kLinger))
    {
        self["image_alpha"_v] -= kFade;
        if (self["image_alpha"_v] <= Value(kGone))
        {
            return ProjectileEnd::Faded;
        }
    }
    return HitBoxUsedUp(self) ? ProjectileEnd::Hit : ProjectileEnd::Flying;
}

bool ProjectileDestroy(Inst self)
{
    const Value glow = self["ef_arrow_glow"_v];
    if (instance_exists(glow).truthy())
    {
        of(glow)["destroy_activate"_v] = true;
    }
    if (Projectile_detail::HitBoxUsedUp(self))
    {
        return true;
    }
    const Value box = self["hitBox"_v];
    if (box != Value(noone))
    {
        instance_destroy(box);
    }
    return false;
}

}  // namespace game
