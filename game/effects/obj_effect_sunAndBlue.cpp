// obj_effect_sunAndBlue: sunlight motes in blue and violet over the view: faint tall flares, pixels
// and squares, in regions around the origin of its system, which each Step moves a sixteenth of the
// way to the camera manager; it asks to end once the darkness reaches 0.8.
#include "game/effects/PresetAmbience.h"

namespace game
{

namespace obj_effect_sunAndBlue_detail
{

// In the order they are made.
constexpr PartType kTypes[] = {
    PartType(0)
        .shape(8)
        .sprite(94, true, false, false)
        .size(0.6, 0.8, 0, 0)
        .scale(1, 9)
        .orientation(45, 45, 0, 0, false)
        .colour(0xFF0080, 0xFF8000, 0xFF8000)
        .alpha(0, 0.12, 0)
        .additive(true)
        .life(160, 260)
        .speed(0, 1, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(2)
        .size(0.2, 1, 0, 0.04)
        .scale(1, 1)
        .orientation(45, 45, 0, 0, false)
        .colour(0xFF8000, 0xFF8000, 0xFF0000)
        .alpha(0.03, 0.36, 0)
        .additive(true)
        .life(80, 190)
        .speed(0.5, 2, 0, 0)
        .direction(21, 83, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(0)
        .size(6, 15, -0.02, 0)
        .scale(1, 1)
        .orientation(45, 45, 0, 0, false)
        .colour(0xFF0080, 0xFF0080, 0xFF8000)
        .alpha(0, 1, 0)
        .additive(true)
        .life(80, 80)
        .speed(4, 5, 0, 0)
        .direction(-16, 12, 0, 6)
        .gravity(0, 0),
};
// The emitters in the order they are made.
constexpr int kCreation[] = {0, 2, 1};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(1).region(-860, 860, -420, 420).stream(1, -16),
    PartEmitter(2).region(-860, 860, -420, 420).shape(0, 2).stream(2, -12),
    PartEmitter(0).region(-860, 860, -420, 420).stream(0, -6),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_effect")
                                     .types(kTypes)
                                     .creation(kCreation)
                                     .emitters(kEmitters)
                                     .atOrigin()
                                     .streaming()
                                     .timer(160)
                                     .listCount(3);

constexpr double kEasing = 16;
constexpr double kDusk = 0.8;

}  // namespace obj_effect_sunAndBlue_detail

GAME_EFFECT_PRESET_VIEW(obj_effect_sunAndBlue, obj_effect_sunAndBlue_detail::kPreset)

GAME_EVENT(obj_effect_sunAndBlue, Step, 0)
{
    event_inherited();
    if (EffectPresetDark(obj_effect_sunAndBlue_detail::kDusk))
    {
        self["destroy_activate"_v] = true;
    }
    EffectPresetFollowView(obj_effect_sunAndBlue_detail::kEasing);
}

}  // namespace game
