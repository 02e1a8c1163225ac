// obj_effect_fishGlow: the glow on a dancing fish: a shrinking sphere, a ring and growing circles
// streamed from one point, with a light of its own (light) that shines while activate is true. Its
// User event 0 puts the emitters and the light on the bone of its target_id (bone_body_x,
// bone_body_y); once the target is gone it switches the light off and ends, and its Destroy takes
// the light with it.
#include "game/effects/PresetAmbience.h"

namespace game
{

namespace obj_effect_fishGlow_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(7)
        .size(1.2, 1.2, -0.03, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFF8000, 0x8000FF, 0x0000FF)
        .alpha(0.13, 0.13, 0)
        .additive(true)
        .life(30, 30)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(6)
        .size(2, 2, 0.1, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFF0080, 0x0000FF, 0x0000FF)
        .alpha(0.22, 0.11, 0)
        .additive(true)
        .life(2, 2)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(5)
        .size(1.2, 1.2, 0.1, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x0000FF, 0x0000FF, 0x0000FF)
        .alpha(0.26, 0.16, 0)
        .additive(true)
        .life(12, 40)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(2).region(0, 0, 0, 0).stream(2, -10),
    PartEmitter(1).region(0, 0, 0, 0).stream(1, 1),
    PartEmitter(0).region(0, 0, 0, 0).stream(0, 1),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .streaming()
                                     .timer(40)
                                     .listCount(3);

constexpr double kLightRise = 100;
constexpr double kLightSprite = 386;

}  // namespace obj_effect_fishGlow_detail

GAME_INHERITED_PRECREATE(obj_effect_fishGlow)

GAME_EVENT(obj_effect_fishGlow, Create, 0)
{
    self["activate"_v] = true;
    // The light's own Create runs inside the call; these values replace what it set.
    const Value light = instance_create_layer(
        self["x"_v].get(), self["y"_v].get() - Value(obj_effect_fishGlow_detail::kLightRise),
        "Instances_light", obj_light_preset);
    self["light"_v] = light;
    of(light)["light_wiggle_range"_v] = 0;
    of(light)["toggle_duration"_v] = 8;
    of(light)["max_light_strangth"_v] = 0.8;
    of(light)["triger_inst"_v] = self["id"_v].get();
    of(light)["image_blend"_v] = 0xFFFFFF;
    of(light)["image_angle"_v] = 270;
    of(light)["sprite_index"_v] = obj_effect_fishGlow_detail::kLightSprite;
    of(light)["image_xscale"_v] = 1.5;
    of(light)["image_yscale"_v] = 1.5;
    of(light)["glow_strangth"_v] = 0;
    EffectPresetCreate(obj_effect_fishGlow_detail::kPreset);
    self["target_id"_v] = noone;
}

GAME_EVENT(obj_effect_fishGlow, Step, 0)
{
    event_inherited();
    const Value target = self["target_id"_v];
    if (target != Value(noone) && !instance_exists(target).truthy())
    {
        self["destroy_activate"_v] = true;
        self["activate"_v] = false;
    }
}

GAME_EVENT(obj_effect_fishGlow, Other, 10)
{
    const Value target = self["target_id"_v];
    if (target == Value(noone) || !instance_exists(target).truthy() ||
        !variable_instance_exists(target, "bone_body_x").truthy() ||
        !variable_instance_exists(target, "bone_body_y").truthy())
    {
        return;
    }
    self["target_x"_v] = of(target)["bone_body_x"_v].get();
    self["target_y"_v] = of(target)["bone_body_y"_v].get();
    EffectPresetPlaceAt(obj_effect_fishGlow_detail::kPreset, self["target_x"_v].get().real(),
                        self["target_y"_v].get().real());
    const Value light = self["light"_v];
    if (instance_exists(light).truthy())
    {
        of(light)["x"_v] = self["target_x"_v].get();
        of(light)["y"_v] = self["target_y"_v].get();
    }
}

GAME_EVENT(obj_effect_fishGlow, Destroy, 0)
{
    const Value light = self["light"_v];
    if (instance_exists(light).truthy())
    {
        instance_destroy(light);
    }
}

}  // namespace game
