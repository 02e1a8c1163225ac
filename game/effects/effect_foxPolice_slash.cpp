// effect_foxPolice_slash: the fox police's wide horizontal slash: a flashing line, a wide glow
// and a band of rising sparks that leave flares (pt_3 has no emitter).
#include "game/framework/sc_particle.h"

namespace game
{

namespace effect_foxPolice_slash_detail
{

// Lays out a slash as short, strongly stretched particles with a spray of sparks through them. The
// width comes from the x scale: type 0 is size 4 with scale 24, so 96 times its shape's width but
// only 4 times its height. Its alpha runs 1, 0, 0.59 over 9 steps, so the line vanishes about
// halfway and comes back, which makes the blink. Type 2 slows by 1 a step while gravity of 1
// towards 90 degrees pulls it up, so sparks that start sideways bend upward.
constexpr PartType kTypes[] = {
    PartType(0)
        .shape(7)
        .size(4, 4, 0, 1)
        .scale(24, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFFFFFF, 0xFF8000, 0x80FFFF)
        .alpha(1, 0, 0.59)
        .additive(true)
        .life(9, 9)
        .speed(5, 5, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(7)
        .sprite(621, true, false, false)
        .size(5, 5, -0.5, 0)
        .scale(12, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFFFFFF, 0xFF8000, 0x80FFFF)
        .alpha(1, 0, 1)
        .additive(true)
        .life(7, 7)
        .speed(0, 0, 0, 0)
        .direction(0, 180, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(7)
        .sprite(650, false, false, true)
        .size(1.5, 2.2, -0.01, 0)
        .scale(1, 1)
        .orientation(0, 360, 4, 0, false)
        .colour(0xFFFFFF, 0xFFFF80, 0xFFFF80)
        .alpha(1, 0.73, 0.14)
        .additive(false)
        .life(20, 40)
        .speed(6, 19, -1, 0)
        .direction(-2, 37, 0, 12)
        .gravity(1, 90),
    PartType(3)
        .shape(8)
        .size(1, 1, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFF8000, 0xFF0000, 0xFF0000)
        .alpha(0.48, 0.76, 0)
        .additive(true)
        .life(4, 12)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(4)
        .shape(7)
        .size(12, 12, 0, 0)
        .scale(4, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFF0000, 0x400000, 0x400000)
        .alpha(0.33, 0.29, 0)
        .additive(false)
        .life(50, 50)
        .speed(5, 5, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// One chance in 3 per step for each type 2 spark to leave a type 3 flare. A spark living 20 to 40
// steps leaves about 7 to 13, and the short flare life of 4 to 12 steps limits how many of them
// show at once.
constexpr PartLink kLinks[] = {
    {PartLinkKind::Step, 2, -3, 3},
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(4).region(-8, 8, -8, 8).burst(4, 1),
    PartEmitter(2).region(-900, 900, -20, 20).shape(0, 1).burst(2, 22),
    PartEmitter(1).region(0, 0, -12, 12).burst(1, 4),
    PartEmitter(0).region(-8, 8, -8, 8).burst(0, 1),
};
constexpr EffectExtra kExtras[] = {
    EffectExtra::flash().at(EffectStage::BeforeBase),
};
// The timer of 50 equals the life of type 4, the longest here; the list count equals the five
// entries of kTypes.
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .extras(kExtras)
                                     .types(kTypes)
                                     .links(kLinks)
                                     .emitters(kEmitters)
                                     .timer(50)
                                     .listCount(5);

}  // namespace effect_foxPolice_slash_detail

GAME_EFFECT_PRESET(effect_foxPolice_slash, effect_foxPolice_slash_detail::kPreset)

}  // namespace game
