// obj_char: the base of the damageable things of the world. It gives them the health fields
// (1 of 1), draws them with their hit flash, lays a wading effect under them while they stand in
// a water volume (water by day, blood from full night on) and leaves a meat burst where one is
// destroyed. It takes no damage itself: each descendant's Step calls damage_update over its own
// area. Floor buttons and doors test overlaps against it, so whatever must press buttons or be
// pushed by doors is built on it.
#include "game/framework/sc_hp_system.h"
#include "game/lighting/lighting_shared.h"
#include "game/world/Props.h"

namespace game
{

namespace obj_char_detail
{

// The wading effect that fits the darkness level.
bool NightWading()
{
    return lighting_shared::FullNight();
}

}  // namespace obj_char_detail

GAME_INHERITED_PRECREATE(obj_char)

GAME_EVENT(obj_char, Create, 0)
{
    event_inherited();
    hp_set(1, 1);
    self["water_ef_instance"_v] = noone;
}

GAME_EVENT(obj_char, Draw, 0)
{
    using obj_char_detail::NightWading;
    const Value me = self["id"_v];
    const bool hasSlot = variable_instance_exists(me, "water_ef_instance").truthy();
    if (place_meeting(self["x"_v], self["y"_v], obj_water_slowCollition).truthy())
    {
        if (hasSlot)
        {
            if (self["water_ef_instance"_v] == Value(noone) &&
                instance_exists(obj_light_manager).truthy())
            {
                const Value effect = instance_create_layer(
                    self["x"_v], self["y"_v], "Instances_effect",
                    NightWading() ? obj_effect_in_blood : obj_effect_in_water);
                self["water_ef_instance"_v] = effect;
                of(effect)["target_id"_v] = me;
            }
            // An effect of the wrong kind ends now; the right one follows in the next frame. A
            // room whose light manager has gone reads as day.
            const Value effect = self["water_ef_instance"_v];
            if (instance_exists(effect).truthy())
            {
                const Value kind = of(effect)["object_index"_v];
                if ((!NightWading() && kind == Value(obj_effect_in_blood)) ||
                    (NightWading() && kind == Value(obj_effect_in_water)))
                {
                    of(effect)["destroy_activate"_v] = true;
                    self["water_ef_instance"_v] = noone;
                }
            }
        }
    }
    else if (hasSlot && self["water_ef_instance"_v] != Value(noone) &&
             instance_exists(self["water_ef_instance"_v]).truthy())
    {
        of(self["water_ef_instance"_v])["destroy_activate"_v] = true;
        self["water_ef_instance"_v] = noone;
    }

    self["image_alpha"_v] = 1;
    draw_self();
    if (self["hitFlash_alpha"_v] > Value(0))
    {
        shader_set(props::kFlashShader);
        self["image_alpha"_v] = self["hitFlash_alpha"_v];
        self["image_blend"_v] = self["hitFlash_color"_v];
        draw_self();
        shader_reset();
    }
    else
    {
        self["image_blend"_v] = props::kWhite;
    }
}

GAME_EVENT(obj_char, Destroy, 0)
{
    instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_effect_meetBreak);
}

}  // namespace game
