// obj_effect_pot_itemGet: the green splash of an ingredient dropping into a cauldron: motes rising
// from a wide oval, drops thrown upwards that leave puffs, a splash and streaks flung outwards,
// with a flash light.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_pot_itemGet_detail
{

// PartType 1 pairs a size of 3 to 6 with a scale of 0.1, so a drop is drawn at 0.3 to 0.6 and its
// size change of -0.04 counts for only 0.004 a step. Thrown straight up at 10 to 20 against a pull
// of 0.4, it peaks after 25 to 50 steps. PartType 3 loses 0.2 a step, at most 8 in 40 steps, so
// even one starting at 9 is still moving when it fades.
constexpr PartType kTypes[] = {
    PartType(0)
        .shape(10)
        .sprite(32, false, false, true)
        .size(1, 1.5, 0.01, 0)
        .scale(1, 1)
        .orientation(0, 360, 1, 0, false)
        .colour(0x00FF80, 0x00FF80, 0x00FF80)
        .alpha(1, 1, 0)
        .additive(true)
        .life(40, 80)
        .speed(0, 6, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(1)
        .size(3, 6, -0.04, 0.4)
        .scale(0.1, 0.1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x00FFFF, 0x80FF00, 0x80FF00)
        .alpha(1, 0.2, 0.46)
        .additive(true)
        .life(30, 80)
        .speed(10, 20, 0, 0)
        .direction(60, 120, 0, 0)
        .gravity(0.4, 270),
    PartType(2)
        .shape(1)
        .sprite(94, true, false, false)
        .size(2, 2, 0.05, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x00FFFF, 0x40FF00, 0x40FF00)
        .alpha(0.74, 0.11, 0)
        .additive(true)
        .life(20, 20)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(0)
        .size(3, 4, -0.01, 0)
        .scale(2, 0.5)
        .orientation(0, 0, 0, 0, true)
        .colour(0x00FFFF, 0x80FF00, 0x80FF00)
        .alpha(1, 1, 0.14)
        .additive(true)
        .life(30, 40)
        .speed(9, 12, -0.2, 0)
        .direction(0, 180, 0, 15)
        .gravity(0, 0),
    PartType(4)
        .shape(1)
        .size(0, 1, 0.1, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x80FF00, 0x80FF00, 0x80FF00)
        .alpha(0.38, 0.13, 0)
        .additive(true)
        .life(6, 6)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// Each drop of PartType 1 leaves one puff of PartType 4 where its life ends, so the burst of 15
// drops gives 15 puffs. They appear between steps 30 and 80, as the drops run out, and have no
// emitter of their own.
constexpr PartLink kLinks[] = {
    {PartLinkKind::Death, 1, 1, 4},
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(3).region(-8, 8, -8, 8).burst(3, 20),
    PartEmitter(2).region(-8, 8, -8, 8).burst(2, 1),
    PartEmitter(1).region(-100, 100, -50, 50).shape(1, 0).burst(1, 15),
    PartEmitter(0).region(-100, 100, -50, 50).shape(1, 0).burst(0, 20),
};
// The light is not a particle: its place in the sequence comes from the stage given here, not from
// the order of kEmitters.
constexpr EffectExtra kExtras[] = {
    EffectExtra::flash(2).at(EffectStage::AfterPlacement),
};
// The timer covers the longest chain, a drop living 80 steps and then its puff living 6, which
// makes 86. Changing either life, or linking a further type to the puff, changes that sum.
// listCount is 5 because the linked puff counts as a type though only four emitters exist.
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .extras(kExtras)
                                     .types(kTypes)
                                     .links(kLinks)
                                     .emitters(kEmitters)
                                     .timer(86)
                                     .listCount(5);

}  // namespace obj_effect_pot_itemGet_detail

// No Step or User event 0 is declared, as the splash is a single burst that stays at the point
// where it was made.
GAME_EFFECT_PRESET(obj_effect_pot_itemGet, obj_effect_pot_itemGet_detail::kPreset)

}  // namespace game
