// obj_effect_sunAndGrass: sunlight motes in orange, light yellow and red over the view, with dark
// grey sprites spinning up and to the right, in regions around the origin of its system, which each
// Step moves a sixteenth of the way to the camera manager; it asks to end once the darkness reaches
// 0.8.
#include "game/effects/PresetAmbience.h"

namespace game
{

namespace obj_effect_sunAndGrass_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(8)
        .sprite(94, true, false, false)
        .size(1, 2, 0, 0)
        .scale(0.5, 3)
        .orientation(45, 45, 0, 0, false)
        .colour(0x0080FF, 0x80FFFF, 0x0000FF)
        .alpha(0, 0.12, 0)
        .additive(true)
        .life(160, 260)
        .speed(0, 2, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(7)
        .sprite(681, false, false, true)
        .size(1, 1, -0.01, 0)
        .scale(1, 1)
        .orientation(0, 360, 5, 0, true)
        .colour(0x000000, 0x808080, 0x000000)
        .alpha(0, 1, 1)
        .additive(false)
        .life(80, 80)
        .speed(2, 6, 0, 0)
        .direction(13, 90, 0, 5)
        .gravity(0, 0),
};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(1).region(-860, 860, -420, 420).stream(1, -10),
    PartEmitter(0).region(-860, 860, -420, 420).stream(0, -12),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_effect")
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .atOrigin()
                                     .streaming()
                                     .timer(160)
                                     .listCount(2);

constexpr double kEasing = 16;
constexpr double kDusk = 0.8;

}  // namespace obj_effect_sunAndGrass_detail

GAME_EFFECT_PRESET_VIEW(obj_effect_sunAndGrass, obj_effect_sunAndGrass_detail::kPreset)

GAME_EVENT(obj_effect_sunAndGrass, Step, 0)
{
    event_inherited();
    if (EffectPresetDark(obj_effect_sunAndGrass_detail::kDusk))
    {
        self["destroy_activate"_v] = true;
    }
    EffectPresetFollowView(obj_effect_sunAndGrass_detail::kEasing);
}

// Its User event 0 does nothing: the system moves, not the regions.
GAME_EVENT(obj_effect_sunAndGrass, Other, 10)
{}

}  // namespace game
