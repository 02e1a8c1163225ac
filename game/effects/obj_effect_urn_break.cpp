// obj_effect_urn_break: an urn shattering: a flash, a ring, sparkles, thrown shards and streaks,
// with a flash light of scale 3.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_urn_break_detail
{

// Throws out 43 particles in one burst, all from the same 16 pixel square, with no links between
// the types. White leaves each sprite its own colours. The type 1 ring starts at size 0 and grows
// 0.1 a step, reaching about 2.4 at step 24. Type 3 shards keep one randomly chosen frame; one
// thrown straight up at 40 slows by 1 a step, peaks after about 40 steps and is back near its
// starting height when it dies at 80. Type 4 streaks point along their flight and lose 1 of their
// speed of 34 each step, so they run out of speed just as their 34 steps end.
constexpr PartType kTypes[] = {
    PartType(0)
        .shape(1)
        .sprite(467, true, false, false)
        .size(3, 3, 0, 0.5)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0xFFFFFF, 0xFFFFFF, 0xFFFFFF)
        .alpha(1, 0.48, 0)
        .additive(true)
        .life(5, 12)
        .speed(5, 5, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(5)
        .sprite(332, true, false, false)
        .size(0, 0, 0.1, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFFFFFF, 0xFFFFFF, 0xFFFFFF)
        .alpha(1, 0.4, 0)
        .additive(true)
        .life(24, 24)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(0)
        .sprite(163, true, false, false)
        .size(1, 2, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, -0.1, 0, false)
        .colour(0xFFFFFF, 0xFFFFFF, 0xFFFFFF)
        .alpha(0.39, 0.32, 0)
        .additive(true)
        .life(40, 60)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(0)
        .sprite(410, false, false, true)
        .size(1, 1, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 4, 0, false)
        .colour(0xFFFFFF, 0xFFFFFF, 0xFFFFFF)
        .alpha(1, 1, 0.24)
        .additive(false)
        .life(80, 80)
        .speed(20, 40, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(1, 270),
    PartType(4)
        .shape(0)
        .sprite(14, true, false, false)
        .size(1, 2, -0.03, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, true)
        .colour(0xFFFFFF, 0xFFFFFF, 0xFFFFFF)
        .alpha(1, 1, 0)
        .additive(false)
        .life(34, 34)
        .speed(34, 34, -1, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(4).region(-8, 8, -8, 8).burst(4, 12),
    PartEmitter(3).region(-8, 8, -8, 8).burst(3, 20),
    PartEmitter(2).region(-8, 8, -8, 8).burst(2, 6),
    PartEmitter(1).region(-8, 8, -8, 8).burst(1, 1),
    PartEmitter(0).region(-8, 8, -8, 8).burst(0, 4),
};
// The 3 is the light's scale, separate from the particle sizes above.
constexpr EffectExtra kExtras[] = {
    EffectExtra::flash(3).at(EffectStage::AfterPlacement),
};
// Without streaming, each emitter count is spent once. The timer of 80 equals the shards' life,
// the longest here, so the two belong together when either changes.
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .extras(kExtras)
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .timer(80)
                                     .listCount(5);

}  // namespace obj_effect_urn_break_detail

// The plain form is enough for a burst, which has no stream to stop; obj_effect_urn_bloodRain_up
// streams and so uses the form that takes a step count.
GAME_EFFECT_PRESET(obj_effect_urn_break, obj_effect_urn_break_detail::kPreset)

}  // namespace game
