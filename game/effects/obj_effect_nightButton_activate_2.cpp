// obj_effect_nightButton_activate_2: the second flash of a worked night button: three squares
// flung out from the centre that each turn into a smaller square when they die, twice, every
// square shedding sprite motes on its way.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_nightButton_activate_2_detail
{

// Types 0, 1 and 2 are the three generations of squares and type 3 is the mote. Type 0 still has
// about 3 of its speed of 34 left when it dies at step 22, and type 1 about 2 of its 26 at step
// 20, so each hands over while still moving. Type 2 uses up its 15 in 15 steps and may then rest
// for up to 7.
constexpr PartType kTypes[] = {
    PartType(0)
        .shape(2)
        .size(0.5, 1, 0.02, 0)
        .scale(1, 1)
        .orientation(45, 45, 0, 0, false)
        .colour(0xC080FF, 0xFF8000, 0xFF8000)
        .alpha(1, 1, 0.39)
        .additive(true)
        .life(22, 22)
        .speed(34, 34, -1.4, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(2)
        .size(0.2, 1, 0.02, 0)
        .scale(1, 1)
        .orientation(45, 45, 0, 0, false)
        .colour(0xFF8000, 0xFF8000, 0xC080FF)
        .alpha(1, 1, 0.34)
        .additive(true)
        .life(20, 20)
        .speed(26, 26, -1.2, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(2)
        .size(0.2, 0.4, 0.02, 0)
        .scale(1, 1)
        .orientation(45, 45, 0, 0, false)
        .colour(0xFF80FF, 0xFF8000, 0xFF80FF)
        .alpha(1, 1, 0.71)
        .additive(true)
        .life(15, 22)
        .speed(15, 15, -1, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(2)
        .sprite(616, false, false, true)
        .size(0.1, 0.4, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 1, 0, false)
        .colour(0xC080FF, 0xFF8000, 0x8000FF)
        .alpha(0.21, 0.46, 0)
        .additive(true)
        .life(30, 50)
        .speed(0, 1, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// Each row reads kind, parent type, count, child type. A Death count of 1 keeps three squares in
// every generation, and type 2 has no Death row, which ends the chain. A Step count of -5 is a
// chance of one in 5 per step, so a chain of 57 to 64 steps sheds about 11 to 13 motes.
constexpr PartLink kLinks[] = {
    {PartLinkKind::Death, 0, 1, 1}, {PartLinkKind::Step, 0, -5, 3}, {PartLinkKind::Death, 1, 1, 2},
    {PartLinkKind::Step, 1, -5, 3}, {PartLinkKind::Step, 2, -5, 3},
};
// Only type 0 is burst; the other types come through kLinks, so losing a link there also loses
// what follows from it.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(0).region(0, 0, 0, 0).burst(0, 3),
};
// The timer must outlast the whole chain, not one life: 22, 20 and 22 steps of squares and 50 of a
// last mote make 114, inside 150.
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .types(kTypes)
                                     .links(kLinks)
                                     .emitters(kEmitters)
                                     .timer(150)
                                     .listCount(4);

}  // namespace obj_effect_nightButton_activate_2_detail

// The later generations need no event here, since the links produce them.
GAME_EFFECT_PRESET(obj_effect_nightButton_activate_2,
                   obj_effect_nightButton_activate_2_detail::kPreset)

}  // namespace game
