// obj_effect_foxWitch_spell_up: the burst that shoots up above the fox witch when her spell is
// released: a column 16 pixels wide from 7 pixels below the spot to 593 above it, filled with
// rising streaks and drifting sparks, one tall beam, flickering flares and slowly turning
// sprites, drawn in a system of its own at depth -1. Its types and emitters are registered, so
// that its Clean Up frees them with that system.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_foxWitch_spell_up_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(8)
        .size(1, 1, 0, 2)
        .scale(1, 12)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFF80FF, 0xFF80FF, 0x0000FF)
        .alpha(1, 0, 1)
        .additive(true)
        .life(6, 12)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(8)
        .size(1, 1.6, 0, 0)
        .scale(0.2, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFF80FF, 0xFF80FF, 0x0000FF)
        .alpha(1, 1, 0)
        .additive(true)
        .life(12, 48)
        .speed(12, 42, -0.5, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(1)
        .size(0.1, 1, -0.01, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFF80FF, 0xFF80FF, 0xFF0080)
        .alpha(1, 1, 0)
        .additive(true)
        .life(32, 46)
        .speed(1, 5, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0.2, 90),
    PartType(3)
        .shape(2)
        .sprite(467, true, false, false)
        .size(0.4, 1, 0.1, 0)
        .scale(1, 1)
        .orientation(0, 360, 0.4, 0, false)
        .colour(0xFF80FF, 0xFF0080, 0xFF0000)
        .alpha(1, 0.33, 0)
        .additive(true)
        .life(4, 24)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(4)
        .shape(1)
        .size(1, 1, 0, 0)
        .scale(0.2, 25)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFFFFFF, 0x0000FF, 0x0000FF)
        .alpha(1, 0.59, 0)
        .additive(true)
        .life(12, 12)
        .speed(1, 1, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(4).region(-8, 8, -8, 8).burst(4, 1),
    PartEmitter(3).region(-8, 8, -8, 8).burst(3, 5),
    PartEmitter(2).region(-8, 8, -593, 7).burst(2, 12),
    PartEmitter(1).region(-8, 8, -593, 7).burst(1, 25),
    PartEmitter(0).region(0, 0, 0, 0).burst(0, 4),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .ownSystem(-1)
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .timer(48)
                                     .listCount(5);

}  // namespace obj_effect_foxWitch_spell_up_detail

GAME_EFFECT_PRESET(obj_effect_foxWitch_spell_up, obj_effect_foxWitch_spell_up_detail::kPreset)

}  // namespace game
