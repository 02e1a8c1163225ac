// obj_effect_nightDust: the dust of the night, made by the light manager at nightfall: black specks
// over the view and tall black flares starting on a line through its centre, in regions around the
// origin of its system, which each Step moves an eighth of the way to the camera manager before the
// base's Step runs. Nothing ever stops it.
#include "game/effects/PresetAmbience.h"

namespace game
{

namespace obj_effect_nightDust_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(8)
        .size(1, 2, 0, 0.2)
        .scale(3, 20)
        .orientation(-20, 20, 0, 0, false)
        .colour(0x000000, 0x000000, 0x000000)
        .alpha(0, 0.31, 0)
        .additive(false)
        .life(50, 80)
        .speed(2, 3, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(7)
        .size(0.1, 0.15, 0, 0)
        .scale(1.5, 1)
        .orientation(0, 0, 0, 0, true)
        .colour(0x000000, 0x000000, 0x000000)
        .alpha(0.32, 1, 0.41)
        .additive(false)
        .life(80, 80)
        .speed(5, 10, 0, 0)
        .direction(0, 360, 5, 40)
        .gravity(0, 0),
};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(1).region(-960, 960, -540, 540).shape(0, 2).stream(1, -2),
    PartEmitter(0).region(-960, 960, 0, 0).shape(3, 2).stream(0, -5),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_effect")
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .atOrigin()
                                     .streaming()
                                     .timer(80)
                                     .listCount(2);

constexpr double kEasing = 8;

}  // namespace obj_effect_nightDust_detail

GAME_EFFECT_PRESET_VIEW(obj_effect_nightDust, obj_effect_nightDust_detail::kPreset)

GAME_EVENT(obj_effect_nightDust, Step, 0)
{
    EffectPresetFollowView(obj_effect_nightDust_detail::kEasing);
    event_inherited();
}

// Its User event 0 does nothing: the system moves, not the regions.
GAME_EVENT(obj_effect_nightDust, Other, 10)
{}

}  // namespace game
