// Behaviour that several lying item types share (see ItemCommon.h).
#include "game/items/ItemCommon.h"

#include "game/framework/sc_customSpeed.h"
#include "game/framework/sc_hp_system.h"
#include "game/items/sc_hand.h"

namespace game
{

namespace ItemCommon_detail
{

constexpr double kShadowSprite = 448;
constexpr double kShadowDrop = 100;
constexpr double kShadowAlpha = 0.7;
constexpr double kWhite = 16777215;

}  // namespace ItemCommon_detail

bool ItemGone(Inst self)
{
    return !instance_exists(self["id"_v]).truthy();
}

ItemBob ItemBobAdvance(Inst self)
{
    // The modulo keeps the position below 1: 0.995 with a speed of 0.01 wraps to about 0.005.
    // Every call moves the curve on, so call this once per drawn frame and share the result
    // between icon and shadow.
    self["icon_curve_pos"_v] = (self["icon_curve_pos"_v] + self["icon_curve_speed"_v]) % Value(1);
    const Value curve = animcurve_get(self["icon_curveAsset_index"_v]);
    const Value pos = self["icon_curve_pos"_v];
    return {animcurve_channel_evaluate(animcurve_get_channel(curve, "y"), pos),
            animcurve_channel_evaluate(animcurve_get_channel(curve, "scale"), pos)};
}

void ItemDrawShadow(Inst self, const Value& swell)
{
    using namespace ItemCommon_detail;
    draw_sprite_ext(kShadowSprite, 0, self["x"_v], self["y"_v] + Value(kShadowDrop),
                    self["image_xscale"_v] * Value(1.5) + swell, self["image_yscale"_v] + swell, 0,
                    kWhite, kShadowAlpha);
}

void ItemTakeAnyHit(Inst self, double divisor)
{
    // These are half extents: a divisor of 2 covers the full sprite size, while a 64 pixel wide
    // sprite with a divisor of 4 is tested 16 pixels to each side.
    const Value hw = self["sprite_width"_v] / Value(divisor);
    const Value hh = self["sprite_height"_v] / Value(divisor);
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    damage_update(x - hw, y - hh, x + hw, y + hh, "all");
}

void ItemPlaySound(const Value& sound)
{
    audio_play_sound(sound, 0, false);
    audio_sound_gain(sound, global["sfx_vol"_v], 0);
}

void ItemBecome(Inst self, Obj type)
{
    // instance_destroy runs the Destroy event at once, so hp has to be 0 before that call.
    self["hp"_v] = 0;
    const Value next = instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], type);
    // The new instance's Create event has already run by now, so these values replace the ones it
    // set.
    of(next)["move_speed"_v] = self["move_speed"_v];
    of(next)["move_friction"_v] = self["move_friction"_v];
    of(next)["move_angle"_v] = self["move_angle"_v];
    instance_destroy();
}

void ItemLaunchStep(Inst self, Obj projectile, double speed, double friction)
{
    if (self["hp"_v] <= Value(0))
    {
        // Destroying an instance does not end the running event, so the code below still runs for
        // this item.
        instance_destroy();
    }
    if (self["activate"_v] == Value(true))
    {
        const Value shot =
            instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], projectile);
        of(shot)["damage_target"_v] = "enemy";
        of(shot)["move_speed"_v] = speed;
        of(shot)["move_friction"_v] = friction;
        of(shot)["move_angle"_v] = self["move_angle"_v];
        // The sprite is turned to the heading so that the projectile points the way it flies.
        of(shot)["image_angle"_v] = self["move_angle"_v];
        // As in ItemBecome, hp is zeroed before the destroy so that a launched item does not count
        // as picked up.
        self["hp"_v] = 0;
        instance_destroy();
    }
    else
    {
        customSpeed_update(true);
    }
    item_auto_get();
}

}  // namespace game
