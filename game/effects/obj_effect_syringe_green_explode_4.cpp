// obj_effect_syringe_green_explode_4: the explosion of a spent green syringe or bucket: its sound
// on an emitter of its own, a flash and eight part types (no em_3 or em_4).
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_syringe_green_explode_4_detail
{

// Types 3 and 4 have no emitter and come only from type 2 through kLinks. Type 2 leaves at 30 to
// 40 and loses 1 a step, so its launch speed is spent by about step 40 of its 60 to 80, and the
// upward pull of 0.4 then carries it. Type 5 shrinks by 0.03 a step: the smallest, 1.5, reaches
// zero exactly at the longest life of 50. Type 4 has a gravity of strength 0, so its direction of
// 270 has no effect and the pieces just slow down. Type 7 blends normally and fades in from
// nothing, so it tints the scene after the bright types have peaked.
constexpr PartType kTypes[] = {
    PartType(0)
        .shape(7)
        .sprite(467, true, false, false)
        .size(1, 5, 0.5, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0xFFFFFF, 0xB1FF31, 0xFFFFFF)
        .alpha(1, 0.49, 0)
        .additive(true)
        .life(5, 7)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(0)
        .sprite(14, true, false, false)
        .size(0.4, 1.1, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, true)
        .colour(0x80FFFF, 0xB1FF31, 0xB1FF31)
        .alpha(1, 1, 0)
        .additive(true)
        .life(20, 20)
        .speed(46, 50, -2, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(0)
        .sprite(570, true, false, false)
        .size(0.2, 0.4, 0, 0.05)
        .scale(1, 1)
        .orientation(0, 360, 0, 15, false)
        .colour(0xB1FF31, 0xB1FF31, 0xB1FF31)
        .alpha(1, 0.31, 1)
        .additive(false)
        .life(60, 80)
        .speed(30, 40, -1, 0)
        .direction(0, 360, 0, 12)
        .gravity(0.4, 90),
    PartType(3)
        .shape(7)
        .size(2, 3, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x808040, 0x808040, 0x808040)
        .alpha(0.32, 0.18, 0)
        .additive(true)
        .life(2, 2)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(4)
        .shape(1)
        .size(0.1, 0.2, 0, 0.2)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, true)
        .colour(0xB1FF31, 0xB1FF31, 0xB1FF31)
        .alpha(1, 1, 0)
        .additive(false)
        .life(15, 40)
        .speed(9, 40, -1, 0)
        .direction(0, 360, 0, 15)
        .gravity(0, 270),
    PartType(5)
        .shape(8)
        .size(1.5, 2.6, -0.03, 0)
        .scale(1, 1.8)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFFFFFF, 0xB1FF31, 0xB1FF31)
        .alpha(1, 0.74, 0)
        .additive(true)
        .life(30, 50)
        .speed(12, 20, -0.4, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(6)
        .shape(0)
        .sprite(332, true, false, false)
        .size(1, 1, 0.1, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xB1FF31, 0xB1FF31, 0xB1FF31)
        .alpha(1, 0.61, 0)
        .additive(true)
        .life(20, 20)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(7)
        .shape(0)
        .sprite(386, true, false, false)
        .size(4, 4, 0, 0.3)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xB1FF31, 0xB1FF31, 0x000000)
        .alpha(0, 0.41, 0)
        .additive(false)
        .life(80, 80)
        .speed(1, 1, 0, 5)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// Each of the 80 type 2 particles drops one type 3 a step, which lives two steps, so about 160 are
// alive while all the parents are. At its death each leaves three of type 4, 240 in all. Neither
// child is a parent, so the chain stops there.
constexpr PartLink kLinks[] = {
    {PartLinkKind::Death, 2, 3, 4},
    {PartLinkKind::Step, 2, 1, 3},
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(7).region(-8, 8, -8, 8).burst(7, 1),
    PartEmitter(6).region(0, 0, 0, 0).burst(6, 1),
    PartEmitter(5).region(-300, 300, -214, 86).shape(1, 0).burst(5, 30),
    PartEmitter(2).region(0, 0, 0, 0).burst(2, 80),
    PartEmitter(1).region(-8, 8, -8, 8).burst(1, 20),
    PartEmitter(0).region(-8, 8, -8, 8).burst(0, 5),
};
// The stage, not the particle tables, decides when an extra runs: the sound emitter is set up
// before the base's Create, and the flash comes once the effect is placed.
constexpr EffectExtra kExtras[] = {
    EffectExtra::soundOn(75, 200, 1200).placed().at(EffectStage::BeforeBase),
    EffectExtra::flash(4).at(EffectStage::AfterPlacement),
};
// The timer of 120 is the longest chain, 80 steps of type 2 and then 40 of type 4; change it along
// with those lives. listCount covers all eight types, including the two without emitters.
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .extras(kExtras)
                                     .types(kTypes)
                                     .links(kLinks)
                                     .emitters(kEmitters)
                                     .timer(120)
                                     .listCount(8);

}  // namespace obj_effect_syringe_green_explode_4_detail

// Both macros take the same kPreset. The second adds the Clean Up that frees the emitter made by
// soundOn, also when the instance goes with its room; without it that emitter would outlive the
// effect, since GameMaker does not free audio emitters along with an instance.
GAME_EFFECT_PRESET(obj_effect_syringe_green_explode_4,
                   obj_effect_syringe_green_explode_4_detail::kPreset)
GAME_EFFECT_PRESET_CLEANUP(obj_effect_syringe_green_explode_4,
                           obj_effect_syringe_green_explode_4_detail::kPreset)

}  // namespace game
