// obj_effect_catSlash: the cat guard's straight vertical slash, which leaves a red mark that
// darkens and fades.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_catSlash_detail
{

// Direction 270 is straight down and y grows downwards. pt_0 and pt_1 start about 116 pixels below
// the origin and slow by 2 a step: in 12 steps pt_0 covers nearly 590 pixels and pt_1 about 350,
// so the red glow runs ahead of the white blade. pt_3 spends its speed in 15 to 30 steps, then
// lingers for the rest of its 40 to 80. pt_4 is the mark; it is non-additive so that its darker
// reds darken the picture instead of only adding less light.
constexpr PartType kTypes[] = {
    PartType(0)
        .shape(1)
        .sprite(550, true, false, false)
        .size(3, 3, -0.1, 0)
        .scale(1, 1)
        .orientation(90, 90, 0, 0, false)
        .colour(0x0000FF, 0x0000FF, 0x0000FF)
        .alpha(0, 0.22, 0)
        .additive(true)
        .life(12, 12)
        .speed(60, 60, -2, 0)
        .direction(270, 270, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(1)
        .sprite(550, true, false, false)
        .size(2, 2, -0.1, 0)
        .scale(1, 1)
        .orientation(90, 90, 0, 0, false)
        .colour(0xFFFFFF, 0xFFFFFF, 0xFFFFFF)
        .alpha(0.53, 1, 0)
        .additive(false)
        .life(12, 12)
        .speed(40, 40, -2, 0)
        .direction(270, 270, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(7)
        .size(0.24, 0.4, -0.01, 0)
        .scale(12, 1)
        .orientation(90, 90, 0, 0, false)
        .colour(0xFFFFFF, 0xFFFFFF, 0xFFFFFF)
        .alpha(1, 0.3, 0)
        .additive(true)
        .life(24, 32)
        .speed(1, 5, 0, 0)
        .direction(270, 270, 0, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(8)
        .size(0.1, 0.15, 0, 0.04)
        .scale(3, 0.6)
        .orientation(0, 0, 0, 0, true)
        .colour(0xFFFFFF, 0xFFFFFF, 0xFFFFFF)
        .alpha(0.7, 1, 0)
        .additive(true)
        .life(40, 80)
        .speed(6, 12, -0.4, 0)
        .direction(270, 270, 0, 12)
        .gravity(0, 0),
    PartType(4)
        .shape(0)
        .sprite(94, true, false, false)
        .size(1, 1, -0.01, 0)
        .scale(1, 3)
        .orientation(0, 0, 0, 0, false)
        .colour(0x0000FF, 0x000080, 0x000040)
        .alpha(0.46, 0.44, 0)
        .additive(false)
        .life(80, 80)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(4).region(0, 0, 0, 0).burst(4, 1),
    PartEmitter(3).region(-15, 15, -500, 500).shape(1, 0).burst(3, 12),
    PartEmitter(2).region(-15, 15, -199, 201).shape(1, 0).burst(2, 6),
    PartEmitter(1).region(-9, 7, 108, 124).burst(1, 1),
    PartEmitter(0).region(-9, 7, 108, 124).burst(0, 1),
};
// Without streaming() the emitters burst once, 21 particles in all. The mark is burst first, so a
// system that draws oldest first puts it under the rest.
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .timer(80)
                                     .listCount(5);

}  // namespace obj_effect_catSlash_detail

// The slash cannot be turned by one setting: its downward line is written into the directions, the
// fixed orientations and the tall regions of the emitters alike.
GAME_EFFECT_PRESET(obj_effect_catSlash, obj_effect_catSlash_detail::kPreset)

}  // namespace game
