// obj_effect_syringe_green_explode: a green explosion of flung disks, rising sprites and a soft
// tinted flash.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_syringe_green_explode_detail
{

// Colours are in GameMaker's blue-green-red order, so 0x80FF00 is full green with half blue and no
// red. Type 3 is launched downwards (270) against an upward pull of 0.5 a step: one starting at
// speed 12 sinks for about 24 steps and then turns to rise, and one starting at 1 turns after two.
// Type 2 has no speed and only swells and spins where it appears. Type 4 blends normally, unlike
// the four additive types, so it tints what is behind it, fading in to 0.17 and out again within
// 20 steps.
constexpr PartType kTypes[] = {
    PartType(0)
        .shape(1)
        .size(0.5, 2, 0, 0.1)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0xC4FF88, 0xC8FFE7, 0x80FF00)
        .alpha(1, 0.53, 0)
        .additive(true)
        .life(20, 60)
        .speed(15, 40, -0.8, 0)
        .direction(0, 360, 0, 0)
        .gravity(0.2, 90),
    PartType(1)
        .shape(0)
        .sprite(32, false, false, true)
        .size(2, 3, 0.04, 0)
        .scale(1, 1)
        .orientation(0, 360, 1, 0, false)
        .colour(0x80FF00, 0x80FF00, 0x80FFFF)
        .alpha(1, 0.47, 0)
        .additive(true)
        .life(40, 60)
        .speed(0, 20, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(0)
        .sprite(540, true, false, false)
        .size(1, 2, 0.1, 2)
        .scale(1, 1)
        .orientation(0, 360, -2, 0, false)
        .colour(0x80FF00, 0x80FF00, 0x80FFFF)
        .alpha(0.82, 0.21, 0)
        .additive(true)
        .life(12, 40)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(0)
        .sprite(373, true, false, false)
        .size(2, 3, -0.02, 0.05)
        .scale(1, 1)
        .orientation(0, 360, 1, 0, false)
        .colour(0x80FFFF, 0x80FF00, 0x80FF00)
        .alpha(0.14, 0.39, 0)
        .additive(true)
        .life(20, 40)
        .speed(1, 12, 0, 0)
        .direction(270, 270, 0, 15)
        .gravity(0.5, 90),
    PartType(4)
        .shape(8)
        .sprite(94, true, false, false)
        .size(1, 1, 0.1, 1)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x384000, 0x384000, 0x000000)
        .alpha(0, 0.17, 0)
        .additive(false)
        .life(20, 20)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(4).region(-8, 8, -8, 8).burst(4, 1),
    PartEmitter(3).region(-50, 50, -50, 50).burst(3, 6),
    PartEmitter(2).region(-8, 8, -8, 8).burst(2, 6),
    PartEmitter(1).region(-121, 119, -262, 58).shape(1, 0).burst(1, 20),
    PartEmitter(0).region(-50, 50, -50, 50).burst(0, 40),
};
// With no links, the 73 particles of the five bursts (1 + 6 + 6 + 20 + 40) are all there will be.
// The timer of 60 equals the longest life in the table, that of types 0 and 1, so raise it
// together with those lives. listCount is the number of part types.
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .timer(60)
                                     .listCount(5);

}  // namespace obj_effect_syringe_green_explode_detail

// The preset has no extras and so no sound emitter to free. A soundOn extra would also call for
// GAME_EFFECT_PRESET_CLEANUP, as in obj_effect_syringe_green_explode_4.
GAME_EFFECT_PRESET(obj_effect_syringe_green_explode,
                   obj_effect_syringe_green_explode_detail::kPreset)

}  // namespace game
