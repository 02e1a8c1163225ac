// obj_effect_pot_done: the eruption of a cauldron whose potion is done, and of each vessel it
// fills: a flash at the centre and thirty green drops thrown high that fall back and splash into
// puffs shedding streaks, with a flash light.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_pot_done_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(0)
        .sprite(332, true, false, false)
        .size(1, 1, 0.1, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x80FF00, 0x80FF00, 0x80FF00)
        .alpha(1, 0.16, 0)
        .additive(true)
        .life(50, 50)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(1)
        .size(0.2, 1, -0.01, 0.2)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x80FF00, 0x80FF00, 0x80FF00)
        .alpha(1, 1, 1)
        .additive(true)
        .life(50, 70)
        .speed(30, 50, -0.5, 0)
        .direction(0, 180, 0, 0)
        .gravity(1, 270),
    PartType(2)
        .shape(1)
        .size(0.5, 1, 0.1, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x80FF00, 0x80FF00, 0x80FF00)
        .alpha(1, 0.4, 0)
        .additive(true)
        .life(6, 12)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(1)
        .size(0.1, 0.3, 0, 0)
        .scale(2, 0.5)
        .orientation(0, 0, 0, 0, true)
        .colour(0x80FF00, 0x80FF00, 0x80FF00)
        .alpha(1, 0.27, 0)
        .additive(false)
        .life(40, 60)
        .speed(5, 15, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(1, 270),
};
constexpr PartLink kLinks[] = {
    {PartLinkKind::Death, 1, 1, 2},
    {PartLinkKind::Step, 2, -3, 3},
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(1).region(-8, 8, -8, 8).burst(1, 30),
    PartEmitter(0).region(-8, 8, -8, 8).burst(0, 1),
};
constexpr EffectExtra kExtras[] = {
    EffectExtra::flash(2).at(EffectStage::AfterPlacement),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .extras(kExtras)
                                     .types(kTypes)
                                     .links(kLinks)
                                     .emitters(kEmitters)
                                     .timer(142)
                                     .listCount(4);

}  // namespace obj_effect_pot_done_detail

GAME_EFFECT_PRESET(obj_effect_pot_done, obj_effect_pot_done_detail::kPreset)

}  // namespace game
