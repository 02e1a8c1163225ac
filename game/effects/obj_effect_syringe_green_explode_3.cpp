// obj_effect_syringe_green_explode_3: a large green explosion: a flash, trailing sprites that break
// into falling disks, and soft glows round a wide ellipse (no em_2 or em_3).
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_syringe_green_explode_3_detail
{

// Types 2 and 3 have no emitter and appear only through kLinks. Type 0 fades from 1 to 0.04 in
// mid-life and returns to full alpha just as it dies, so it is visible again when it breaks into a
// disk. Type 3 lives two steps, which keeps each trail short behind its parent. Type 2 is
// stretched to double length along its flight and is pulled down, while type 0 is pulled up.
constexpr PartType kTypes[] = {
    PartType(0)
        .shape(1)
        .sprite(570, true, false, false)
        .size(0.2, 0.6, 0, 0.1)
        .scale(1.1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0xC9FF3C, 0xC9FF3C, 0xC9FF3C)
        .alpha(1, 0.04, 1)
        .additive(false)
        .life(40, 80)
        .speed(20, 40, -0.5, 0)
        .direction(0, 360, 0, 30)
        .gravity(0.5, 90),
    PartType(1)
        .shape(0)
        .sprite(570, true, false, false)
        .size(0.5, 1, 0, 0.1)
        .scale(1.1, 1)
        .orientation(0, 360, 5, 0, false)
        .colour(0xC9FF3C, 0xC9FF3C, 0xC9FF3C)
        .alpha(0.98, 0.22, 0.54)
        .additive(false)
        .life(40, 50)
        .speed(5, 15, -0.1, 0)
        .direction(0, 360, 0, 15)
        .gravity(0, 0),
    PartType(2)
        .shape(1)
        .size(0.2, 0.4, -0.01, 0)
        .scale(2, 1)
        .orientation(0, 0, 0, 0, true)
        .colour(0xC9FF3C, 0xC9FF3C, 0xC9FF3C)
        .alpha(1, 0.52, 0.48)
        .additive(true)
        .life(15, 40)
        .speed(0, 30, 0, 0)
        .direction(0, 360, 0, 15)
        .gravity(0.5, 270),
    PartType(3)
        .shape(8)
        .size(1, 3, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xC9FF3C, 0xC9FF3C, 0xC9FF3C)
        .alpha(0.29, 0.38, 0)
        .additive(true)
        .life(2, 2)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(4)
        .shape(7)
        .size(2, 6, 0, 0.1)
        .scale(1, 1)
        .orientation(45, 45, 0, 0, false)
        .colour(0xC9FF3C, 0xC9FF3C, 0xC9FF3C)
        .alpha(0.47, 0.13, 0)
        .additive(true)
        .life(40, 80)
        .speed(0, 2, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// Each row reads: event, parent type, number made, type made. At their deaths the 40 of type 0
// leave one disk each and the 60 of type 1 leave two, 160 in all. While all 100 parents live they
// add 100 trail particles a step, about 200 alive at once. Types 2 and 3 have no row as parents,
// which ends the chain.
constexpr PartLink kLinks[] = {
    {PartLinkKind::Death, 0, 1, 2},
    {PartLinkKind::Step, 0, 1, 3},
    {PartLinkKind::Death, 1, 2, 2},
    {PartLinkKind::Step, 1, 1, 3},
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(4).region(-1200, 1200, -800, 800).shape(1, 2).burst(4, 15),
    PartEmitter(1).region(-8, 8, -8, 8).burst(1, 60),
    PartEmitter(0).region(-8, 8, -8, 8).burst(0, 40),
};
// The flash is not a part type: it has no row in kTypes and is not counted in listCount.
constexpr EffectExtra kExtras[] = {
    EffectExtra::flash(4).at(EffectStage::AfterPlacement),
};
// The timer of 120 covers the longest chain: a type 0 living 80 steps, then its disk living 40.
// Lengthen either and the timer should grow too. listCount is 5 for the types, though only three
// have emitters.
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .extras(kExtras)
                                     .types(kTypes)
                                     .links(kLinks)
                                     .emitters(kEmitters)
                                     .timer(120)
                                     .listCount(5);

}  // namespace obj_effect_syringe_green_explode_3_detail

// The only extra is the flash, so there is no sound emitter and no Clean Up.
GAME_EFFECT_PRESET(obj_effect_syringe_green_explode_3,
                   obj_effect_syringe_green_explode_3_detail::kPreset)

}  // namespace game
