// obj_effect_urn_magicCircle: the magic circle of the urn scenes: two wide rings of sprites
// circling it, a turning sprite and a flicker at its centre and drops falling below it, for 300
// steps, then a wind-down of 260. It places five turning lights 100 pixels above itself when made,
// and jolts the camera in every frame it is drawn. Its system stays where the base made it.
#include "game/effects/PresetAmbience.h"
#include "game/framework/sc_camera_set.h"

namespace game
{

namespace obj_effect_urn_magicCircle_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(0)
        .sprite(646, true, false, false)
        .size(1, 1, -0.02, 0)
        .scale(2, 2)
        .orientation(-3, -3, 1, 0, false)
        .colour(0x80FFFF, 0xFF0080, 0x0000FF)
        .alpha(0, 0.18, 0)
        .additive(true)
        .life(24, 24)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(0)
        .sprite(88, true, false, false)
        .size(3, 4, -0.02, 0.1)
        .scale(1, 1)
        .orientation(0, 360, 1, 0, false)
        .colour(0x000080, 0x0000FF, 0x000079)
        .alpha(0, 0.62, 0)
        .additive(false)
        .life(15, 40)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(0)
        .sprite(353, true, false, false)
        .size(0.9, 1.2, 0, 1)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x000080, 0x0000F9, 0x000071)
        .alpha(0.39, 1, 1)
        .additive(false)
        .life(160, 160)
        .speed(20, 20, -0.01, 0)
        .direction(0, 0, 3, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(0)
        .sprite(353, true, false, false)
        .size(0.3, 1, 0, 0.4)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x000080, 0x0000F9, 0x000071)
        .alpha(0.39, 1, 1)
        .additive(false)
        .life(360, 360)
        .speed(20, 20, -0.01, 0)
        .direction(0, 0, 1.6, 0)
        .gravity(0, 0),
    PartType(4)
        .shape(1)
        .sprite(168, true, false, false)
        .size(0.8, 1.2, 0, 0)
        .scale(1, 1)
        .orientation(70, 110, 0, 0, false)
        .colour(0x000080, 0x0000FF, 0x000080)
        .alpha(1, 1, 0)
        .additive(false)
        .life(80, 80)
        .speed(5, 5, 0.1, 0)
        .direction(270, 270, 0, 0)
        .gravity(0, 0),
};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(4).region(-12, 4, 101, 117).stream(4, 1),
    PartEmitter(3).region(-127, 113, 553, 793).shape(1, 0).stream(3, -15),
    PartEmitter(2).region(-117, 123, 254, 494).shape(1, 0).stream(2, 1),
    PartEmitter(1).region(-8, 8, -8, 8).stream(1, 1),
    PartEmitter(0).region(-4, 4, -4, 4).stream(0, 1),
};
constexpr EffectPreset kPreset =
    EffectPreset().types(kTypes).emitters(kEmitters).streaming().timer(260).listCount(5);

constexpr int kLights = 5;
constexpr double kLightRise = 100;
constexpr double kStreamSteps = 300;

}  // namespace obj_effect_urn_magicCircle_detail

GAME_INHERITED_PRECREATE(obj_effect_urn_magicCircle)

GAME_EVENT(obj_effect_urn_magicCircle, Create, 0)
{
    // The lights come before the base's Create; each turns and fades on its own.
    for (int i = 0; i < obj_effect_urn_magicCircle_detail::kLights; ++i)
    {
        const Value light = instance_create_layer(
            self["x"_v].get(),
            self["y"_v].get() - Value(obj_effect_urn_magicCircle_detail::kLightRise),
            "Instances_light", obj_urn_break_light);
        of(light)["image_angle"_v] = irandom_range(0, 360);
    }
    EffectPresetCreate(obj_effect_urn_magicCircle_detail::kPreset);
    alarm_set(0, obj_effect_urn_magicCircle_detail::kStreamSteps);
}

GAME_EFFECT_PRESET_ALARM0_STOP(obj_effect_urn_magicCircle)

// It draws nothing itself: a camera jolt of 0 to 4 pixels in any direction, every frame.
GAME_EVENT(obj_effect_urn_magicCircle, Draw, 0)
{
    const Value strength = irandom_range(0, 4);
    camera_set_shake(strength, irandom_range(0, 360));
}

}  // namespace game
