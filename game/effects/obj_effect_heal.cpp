// obj_effect_heal: the mark of hit points regained: a flash, a growing glow, rising flares and
// three rising particles that trail small flares.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_heal_detail
{

// Type 0 shrinks by 0.01 a step, so one that starts at 0.2 is gone after 20 steps even if its life
// is longer; the fastest, at 9 and losing 0.4 a step, stops after about 23 steps. Type 2 starts at
// size 0 and is visible only through its growth, reaching 26 * 0.05 = 1.3 as its alpha fades out.
constexpr PartType kTypes[] = {
    PartType(0)
        .shape(0)
        .sprite(553, true, false, false)
        .size(0.2, 1, -0.01, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFFFFFF, 0x80FFFF, 0x0000FF)
        .alpha(1, 1, 0)
        .additive(false)
        .life(15, 40)
        .speed(0, 9, -0.4, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(8)
        .size(0.2, 0.6, 0.01, 0)
        .scale(1, 2)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFFFFFF, 0x80FFFF, 0x0000FF)
        .alpha(0.36, 0.33, 0)
        .additive(true)
        .life(12, 30)
        .speed(2, 6, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(0)
        .sprite(332, true, false, false)
        .size(0, 0, 0.05, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFFFFFF, 0x80FFFF, 0x0000FF)
        .alpha(0.14, 0.44, 0)
        .additive(true)
        .life(26, 26)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(8)
        .size(1, 2, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFFFFFF, 0x80FFFF, 0x0000FF)
        .alpha(0.39, 0.13, 0)
        .additive(true)
        .life(5, 6)
        .speed(0, 1, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// Type 3 has no emitter and is born only through this link. A negative count is a one-in-n chance
// each step, so -1 gives one flare every step from each type 0 particle. With flares living 5 or 6
// steps, the three parents keep about 15 to 18 alive.
constexpr PartLink kLinks[] = {
    {PartLinkKind::Step, 0, -1, 3},
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(2).region(0, 0, 0, 0).burst(2, 1),
    PartEmitter(1).region(-44, 46, -139, 41).shape(1, 0).burst(1, 15),
    PartEmitter(0).region(-90, 90, -90, 90).shape(1, 2).burst(0, 3),
};
// The flash is no particle, so it needs neither a type nor an emitter.
constexpr EffectExtra kExtras[] = {
    EffectExtra::flash(2).at(EffectStage::AfterPlacement),
};
// listCount matches the four types, not the three emitters, since type 3 comes from the link
// alone; a new type raises it.
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .extras(kExtras)
                                     .types(kTypes)
                                     .links(kLinks)
                                     .emitters(kEmitters)
                                     .timer(40)
                                     .listCount(4);

}  // namespace obj_effect_heal_detail

GAME_EFFECT_PRESET(obj_effect_heal, obj_effect_heal_detail::kPreset)

}  // namespace game
