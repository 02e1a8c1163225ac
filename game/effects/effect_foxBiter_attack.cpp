// effect_foxBiter_attack: the fox biter's strike: a tall column of flares, glowing sprites and
// dark pieces thrown up, the glows dropping sparks (pt_4 has no emitter).
#include "game/framework/sc_particle.h"

namespace game
{

namespace effect_foxBiter_attack_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(8)
        .size(0.2, 1, 0.01, 0.5)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x0000B3, 0x000097, 0x000040)
        .alpha(1, 1, 0)
        .additive(false)
        .life(50, 60)
        .speed(15, 30, -0.5, 0)
        .direction(90, 90, 0, 30)
        .gravity(0, 0),
    PartType(1)
        .shape(7)
        .sprite(650, false, false, true)
        .size(1, 2, -0.03, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0xFFFFFF, 0x80FFFF, 0x80FFFF)
        .alpha(1, 1, 0.51)
        .additive(true)
        .life(20, 40)
        .speed(15, 20, 0, 0)
        .direction(90, 90, 0, 15)
        .gravity(1, 270),
    PartType(2)
        .shape(0)
        .sprite(88, true, false, false)
        .size(1, 2, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0x000080, 0x0000D0, 0x000040)
        .alpha(1, 1, 0)
        .additive(false)
        .life(20, 30)
        .speed(15, 30, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(1.5, 270),
    PartType(3)
        .shape(0)
        .sprite(471, true, false, false)
        .size(0, 0, 0.3, 0)
        .scale(1, 2)
        .orientation(0, 0, 0, 0, false)
        .colour(0x000080, 0x000080, 0x0000FF)
        .alpha(1, 0.76, 0)
        .additive(true)
        .life(20, 20)
        .speed(5, 5, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(4)
        .shape(0)
        .sprite(32, false, false, true)
        .size(1, 1, 0.1, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0xFF00FF, 0x8000FF, 0x0000FF)
        .alpha(0.52, 0.14, 0)
        .additive(true)
        .life(15, 20)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// A negative count is a chance in GameMaker: each living type 1 particle has one chance in 5 per
// step to make a type 4. Over 20 to 40 steps that is about 4 to 8 sparks a glow, or 80 to 160 for
// the burst of 20.
constexpr PartLink kLinks[] = {
    {PartLinkKind::Step, 1, -5, 4},
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(3).region(-8, 8, -8, 8).burst(3, 1),
    PartEmitter(2).region(-192, 192, -960, 960).shape(1, 0).burst(2, 100),
    PartEmitter(1).region(-192, 192, -960, 960).shape(1, 0).burst(1, 20),
    PartEmitter(0).region(-192, 192, -960, 960).shape(1, 0).burst(0, 20),
};
constexpr EffectExtra kExtras[] = {
    EffectExtra::flash().at(EffectStage::BeforeBase),
};
// The timer of 60 matches the longest life of type 0, and also a spark made at the end of a
// 40-step glow, which lasts up to 20 more.
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .extras(kExtras)
                                     .types(kTypes)
                                     .links(kLinks)
                                     .emitters(kEmitters)
                                     .timer(60)
                                     .listCount(5);

}  // namespace effect_foxBiter_attack_detail

GAME_EFFECT_PRESET(effect_foxBiter_attack, effect_foxBiter_attack_detail::kPreset)

}  // namespace game
