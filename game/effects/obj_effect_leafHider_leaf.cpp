// obj_effect_leafHider_leaf: the puff of leaves in which the leaf creature vanishes: a glow and a
// coloured flash at its centre, green pieces spinning outwards and leaves thrown up that tumble and
// fall back.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_leafHider_leaf_detail
{

// Type 3 is the thrown leaf: gravity of 0.8 turns one going straight up at speed 30 after about 38
// steps, and its life is at least 40, so even the fastest starts to fall before it is gone. Its
// sprite is not animated but picks a random frame, so a leaf keeps one look. It darkens to black
// while it fades. Type 2 spins a full turn in 24 steps and bends 5 degrees a step; its gravity is
// 0, so the direction 90 there has no effect. Type 1 grows from 2 to 8.
constexpr PartType kTypes[] = {
    PartType(0)
        .shape(0)
        .sprite(94, true, false, false)
        .size(1, 1, 0.05, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x80FFFF, 0x80FFFF, 0x408000)
        .alpha(0.63, 0.19, 0)
        .additive(true)
        .life(30, 30)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(1)
        .size(2, 2, 0.2, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x00FFFF, 0x40A0FF, 0x0000FF)
        .alpha(1, 0.12, 0)
        .additive(true)
        .life(30, 30)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(2)
        .sprite(155, true, false, false)
        .size(0.5, 1.2, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, -15, 0, false)
        .colour(0x00FF80, 0x00FF80, 0x00FF80)
        .alpha(1, 1, 0)
        .additive(true)
        .life(15, 40)
        .speed(5, 15, 0, -0.2)
        .direction(0, 360, 5, 0)
        .gravity(0, 90),
    PartType(3)
        .shape(0)
        .sprite(681, false, false, true)
        .size(0.9, 1.2, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 5, 0, false)
        .colour(0xFFFFFF, 0xFFFFFF, 0x000000)
        .alpha(1, 1, 0)
        .additive(false)
        .life(40, 60)
        .speed(6, 30, 0, 0)
        .direction(40, 140, 0, 0)
        .gravity(0.8, 270),
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(3).region(-8, 8, -8, 8).burst(3, 30),
    PartEmitter(2).region(-8, 8, -8, 8).burst(2, 15),
    PartEmitter(1).region(-8, 8, -8, 8).burst(1, 1),
    PartEmitter(0).region(0, 0, 0, 0).burst(0, 1),
};
// The burst makes 30 + 15 + 1 + 1 = 47 particles. GameMaker by default draws older particles
// first, so the order of the emitters matters: the leaves are made first and the flash and glow
// come out on top of them. The timer equals the longest life of a leaf, 60 steps.
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .timer(60)
                                     .listCount(4);

}  // namespace obj_effect_leafHider_leaf_detail

GAME_EFFECT_PRESET(obj_effect_leafHider_leaf, obj_effect_leafHider_leaf_detail::kPreset)

}  // namespace game
