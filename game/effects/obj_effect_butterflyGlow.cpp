// obj_effect_butterflyGlow: white butterflies with faint flares behind them and drifting sparks,
// over a wide rectangle around the camera, until full night. It has no em_1.
#include "game/effects/PresetAmbience.h"

namespace game
{

namespace obj_effect_butterflyGlow_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(0)
        .sprite(189, true, false, true)
        .size(0.5, 1, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, true)
        .colour(0xFFFFFF, 0xFFFFFF, 0xFFFFFF)
        .alpha(0, 1, 0)
        .additive(false)
        .life(60, 90)
        .speed(5, 5, 0, 0)
        .direction(-15, 90, 0, 50)
        .gravity(0, 0),
    PartType(1)
        .shape(8)
        .size(1, 2, -0.01, 0)
        .scale(1, 2)
        .orientation(0, 360, 0, 0, false)
        .colour(0xFFFFFF, 0xFFFFFF, 0xFFFFFF)
        .alpha(0.04, 0.03, 0)
        .additive(true)
        .life(15, 60)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(9)
        .size(0.1, 0.2, 0, 0.03)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0xFFFFFF, 0xFFFFFF, 0xFFFFFF)
        .alpha(0, 0.82, 0)
        .additive(true)
        .life(80, 80)
        .speed(5, 5, 0, 0)
        .direction(0, 90, 0, 12)
        .gravity(0, 0),
};
constexpr PartLink kLinks[] = {
    {PartLinkKind::Step, 0, -2, 1},
};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(2).region(-1600, 1600, -1000, 1000).stream(2, 1),
    PartEmitter(0).region(-1600, 1600, -1000, 1000).stream(0, -10),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .types(kTypes)
                                     .links(kLinks)
                                     .emitters(kEmitters)
                                     .streaming()
                                     .timer(150)
                                     .listCount(3);
// The regions that User event 0 places around the camera manager.
constexpr PartEmitter kAroundCamera[] = {
    PartEmitter(0).region(-1100, 1100, -800, 800),
    PartEmitter(2).region(-1100, 1100, -800, 800),
};
constexpr EffectPreset kCamera = EffectPreset().emitters(kAroundCamera);
constexpr double kFullNight = 1;

}  // namespace obj_effect_butterflyGlow_detail

GAME_EFFECT_PRESET(obj_effect_butterflyGlow, obj_effect_butterflyGlow_detail::kPreset)

GAME_EVENT(obj_effect_butterflyGlow, Step, 0)
{
    event_inherited();
    if (EffectPresetDark(obj_effect_butterflyGlow_detail::kFullNight))
    {
        self["destroy_activate"_v] = true;
    }
}

// Without a camera manager the regions stay where they last were.
GAME_EVENT(obj_effect_butterflyGlow, Other, 10)
{
    if (instance_exists(obj_camera_manager).truthy())
    {
        EffectPresetPlaceAt(obj_effect_butterflyGlow_detail::kCamera,
                            of(obj_camera_manager)["x"_v].get().real(),
                            of(obj_camera_manager)["y"_v].get().real());
    }
}

}  // namespace game
