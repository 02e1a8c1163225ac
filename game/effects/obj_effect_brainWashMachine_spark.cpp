// obj_effect_brainWashMachine_spark: the shower of sparks of the brain-washing machine switching
// on: a flash, and six sparks along a tall column that trail flares and burst into nine streaks
// each. It lists its types up to pt_3 only: the base's Clean Up frees the trail type pt_4 with the
// rest.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_brainWashMachine_spark_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(2)
        .size(4, 4, 0.1, 0)
        .scale(1, 1)
        .orientation(45, 45, 0, 0, false)
        .colour(0x00FFFF, 0x800080, 0x0000FF)
        .alpha(1, 0.58, 0)
        .additive(true)
        .life(24, 24)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(7)
        .sprite(467, true, false, false)
        .size(0.4, 0.6, -0.01, 0.2)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0x00FFFF, 0x80FFFF, 0x0000FF)
        .alpha(1, 1, 0)
        .additive(true)
        .life(6, 7)
        .speed(0, 1, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(8)
        .size(4, 7, -0.1, 0)
        .scale(0.13, 0.03)
        .orientation(0, 0, 0, 0, true)
        .colour(0x4080FF, 0x0000FF, 0x0000FF)
        .alpha(1, 1, 1)
        .additive(true)
        .life(30, 50)
        .speed(5, 30, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(1, 270),
    PartType(4)
        .shape(8)
        .size(0.4, 1, 0.02, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, true)
        .colour(0x00FFFF, 0x800080, 0x0000FF)
        .alpha(1, 0.58, 0)
        .additive(true)
        .life(12, 20)
        .speed(6, 15, -1, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
constexpr PartLink kLinks[] = {
    {PartLinkKind::Death, 1, 9, 3},
    {PartLinkKind::Step, 1, 1, 4},
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(1).region(-51, 49, -17, 383).burst(1, 6),
    PartEmitter(0).region(0, 0, 0, 0).burst(0, 1),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .types(kTypes)
                                     .links(kLinks)
                                     .emitters(kEmitters)
                                     .timer(60)
                                     .listCount(4);

}  // namespace obj_effect_brainWashMachine_spark_detail

GAME_EFFECT_PRESET(obj_effect_brainWashMachine_spark,
                   obj_effect_brainWashMachine_spark_detail::kPreset)

}  // namespace game
