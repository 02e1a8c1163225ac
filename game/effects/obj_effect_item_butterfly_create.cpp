// obj_effect_item_butterfly_create: the release of a butterfly where a ghost was destroyed, with
// its sound on an emitter of its own.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_item_butterfly_create_detail
{

// A row's number matches its place in the table, and the links and emitters below pick rows by it,
// so inserting a row in the middle means renumbering them. Colours are blue, green, red; lives
// count steps; the third number of size, speed or direction is added each step. Type 3 starts at
// speed 9 and loses 0.2 a step, so it is at rest after 45 of its 50 to 60 steps. Type 2 turns 3
// degrees a step, 240 degrees over a life of 80.
constexpr PartType kTypes[] = {
    PartType(0)
        .shape(1)
        .sprite(94, true, false, false)
        .size(1, 1, 0.1, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFFFFFF, 0xFFFFFF, 0xFFFFFF)
        .alpha(1, 0.09, 0)
        .additive(true)
        .life(12, 12)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(0)
        .sprite(332, true, false, false)
        .size(1, 1, -0.05, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFFFFFF, 0xFFFFFF, 0xFFFFFF)
        .alpha(0.37, 0.24, 0)
        .additive(false)
        .life(10, 10)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(0)
        .sprite(189, true, false, true)
        .size(0.6, 1, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, true)
        .colour(0xFFFFFF, 0xFFFFFF, 0xFFFFFF)
        .alpha(1, 1, 0)
        .additive(false)
        .life(40, 80)
        .speed(4, 24, -0.05, 0)
        .direction(0, 360, 3, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(0)
        .sprite(14, true, false, false)
        .size(0.6, 1, -0.01, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, true)
        .colour(0xFFFFFF, 0xFFFFFF, 0xFFFFFF)
        .alpha(1, 1, 0)
        .additive(false)
        .life(50, 60)
        .speed(9, 9, -0.2, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(4)
        .shape(0)
        .sprite(32, false, false, true)
        .size(1, 1, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0xFFFFFF, 0xFFFFFF, 0xFFFFFF)
        .alpha(0.64, 0.17, 0)
        .additive(true)
        .life(12, 24)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// A negative count is a chance: on each step a type 2 particle has one chance in five of leaving a
// type 4, about 8 to 16 of them over its 40 to 80 steps. No emitter makes type 4, so without this
// link it would never appear.
constexpr PartLink kLinks[] = {
    {PartLinkKind::Step, 2, -5, 4},
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(3).region(-8, 8, -8, 8).burst(3, 12),
    PartEmitter(2).region(-8, 8, -8, 8).burst(2, 15),
    PartEmitter(1).region(-8, 8, -8, 8).burst(1, 1),
    PartEmitter(0).region(-8, 8, -8, 8).burst(0, 1),
};
// Plays at the stage before the base's Create. The sound hangs on an audio emitter, which
// GameMaker does not free along with an instance, so keep this extra and the clean-up entry at the
// end together.
constexpr EffectExtra kExtras[] = {
    EffectExtra::soundOn(107, 200, 1200).placed().at(EffectStage::BeforeBase),
};
// listCount equals the number of rows in kTypes, the linked type 4 included, and the timer equals
// the longest life, the 80 steps of type 2; change them together with the table.
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_effect")
                                     .extras(kExtras)
                                     .types(kTypes)
                                     .links(kLinks)
                                     .emitters(kEmitters)
                                     .timer(80)
                                     .listCount(5);

}  // namespace obj_effect_item_butterfly_create_detail

// Creation and clean-up take the same preset, so both work from one set of extras.
GAME_EFFECT_PRESET(obj_effect_item_butterfly_create,
                   obj_effect_item_butterfly_create_detail::kPreset)
GAME_EFFECT_PRESET_CLEANUP(obj_effect_item_butterfly_create,
                           obj_effect_item_butterfly_create_detail::kPreset)

}  // namespace game
