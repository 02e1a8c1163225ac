// obj_effect_cornTeeth_explode: the burst where a teeth projectile ends, with sound 9 from an
// emitter of its own set up before the base's Create: a short flash and a faint growing sprite at
// the centre, twelve turning shards that fall, and nine pieces thrown up that each release one
// more spinning piece when they die. Its Clean Up frees the sound emitter.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_cornTeeth_explode_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(8)
        .sprite(467, true, false, false)
        .size(1, 1.5, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0xFFFFFF, 0xFFFFFF, 0xFFFFFF)
        .alpha(1, 1, 0)
        .additive(true)
        .life(6, 6)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(0)
        .sprite(718, false, false, true)
        .size(0.7, 1, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, -6, 0, false)
        .colour(0xFFFFFF, 0xFFFFFF, 0xFFFFFF)
        .alpha(1, 1, 0)
        .additive(false)
        .life(20, 40)
        .speed(5, 30, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(1, 270),
    PartType(2)
        .shape(1)
        .sprite(332, true, false, false)
        .size(1, 1, 0.1, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFFFFFF, 0xFFFFFF, 0xFFFFFF)
        .alpha(0.24, 0.1, 0)
        .additive(false)
        .life(15, 15)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(0)
        .sprite(650, false, false, true)
        .size(0.5, 1, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0xFFFFFF, 0xFFFFFF, 0xFFFFFF)
        .alpha(1, 1, 1)
        .additive(false)
        .life(40, 40)
        .speed(15, 20, 0, 0)
        .direction(40, 140, 0, 0)
        .gravity(1, 270),
    PartType(4)
        .shape(0)
        .sprite(650, false, false, true)
        .size(1, 1, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 35, 0, false)
        .colour(0xFFFFFF, 0xFFFFFF, 0xFFFFFF)
        .alpha(1, 1, 0)
        .additive(false)
        .life(16, 26)
        .speed(5, 15, 0, 0)
        .direction(0, 180, 0, 0)
        .gravity(1, 270),
};
constexpr PartLink kLinks[] = {
    {PartLinkKind::Death, 3, 1, 4},
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(3).region(-8, 8, -8, 8).burst(3, 9),
    PartEmitter(2).region(0, 0, 0, 0).burst(2, 1),
    PartEmitter(1).region(-8, 8, -8, 8).burst(1, 12),
    PartEmitter(0).region(-8, 8, -8, 8).burst(0, 1),
};
constexpr EffectExtra kExtras[] = {
    EffectExtra::soundOn(9, 200, 1200).at(EffectStage::BeforeBase),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .extras(kExtras)
                                     .types(kTypes)
                                     .links(kLinks)
                                     .emitters(kEmitters)
                                     .timer(90)
                                     .listCount(5);

}  // namespace obj_effect_cornTeeth_explode_detail

GAME_EFFECT_PRESET(obj_effect_cornTeeth_explode, obj_effect_cornTeeth_explode_detail::kPreset)
GAME_EFFECT_PRESET_CLEANUP(obj_effect_cornTeeth_explode,
                           obj_effect_cornTeeth_explode_detail::kPreset)

}  // namespace game
