// obj_effect_npcBleed: the spurt of blood where a character or a fleshy prop is hit, drawn on
// the layer it was made on.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_npcBleed_detail
{

// Colours are written blue, green, red, so 0x0000FF is pure red and 0x000080 a dark one. A
// negative third value of speed brakes the particle each step: PartType 0 starts at 22 to 26 and
// loses 2 a step, so it halts after 11 to 13 steps and spends the rest of its 20 to 40 in place,
// still growing by 0.1 a step. PartType 3 loses at most 3 in its 60 steps and never halts.
// PartType 2 ends at alpha 0.54, so it cuts off instead of fading out.
constexpr PartType kTypes[] = {
    PartType(2)
        .shape(0)
        .sprite(467, true, false, false)
        .size(1, 2, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0x0000FF, 0x000080, 0x0000FF)
        .alpha(1, 0.68, 0.54)
        .additive(false)
        .life(3, 10)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(0)
        .shape(0)
        .sprite(591, true, false, false)
        .size(1, 1, 0.1, 0)
        .scale(1, 1)
        .orientation(0, 360, 0.2, 0, false)
        .colour(0x000040, 0x000080, 0x000062)
        .alpha(1, 1, 0)
        .additive(false)
        .life(20, 40)
        .speed(22, 26, -2, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(1)
        .sprite(168, true, false, false)
        .size(0.6, 1.5, 0, 0)
        .scale(4, 1)
        .orientation(0, 0, 0, 0, true)
        .colour(0x000040, 0x000080, 0x0000C4)
        .alpha(1, 0.37, 0)
        .additive(false)
        .life(10, 20)
        .speed(16, 20, -0.4, 0)
        .direction(0, 360, 0, 5)
        .gravity(0, 0),
    PartType(3)
        .shape(8)
        .size(0.15, 0.3, 0, 0)
        .scale(2, 1)
        .orientation(0, 0, 0, 0, true)
        .colour(0x000040, 0x000080, 0x0000FF)
        .alpha(1, 1, 0)
        .additive(false)
        .life(40, 60)
        .speed(5, 20, -0.05, 0)
        .direction(0, 360, 0, 15)
        .gravity(0, 0),
};
// Repeats the ids in the sequence of kTypes. This is the order of making only; the bursts follow
// kEmitters, where 2 comes last.
constexpr int kCreation[] = {2, 0, 1, 3};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(3).region(-8, 8, -8, 8).burst(3, 16),
    PartEmitter(1).region(-8, 8, -7, 9).burst(1, 20),
    PartEmitter(0).region(-8, 8, -8, 8).burst(0, 12),
    PartEmitter(2).region(-8, 8, -8, 8).burst(2, 3),
};
// The timer equals the longest life in kTypes, the 60 steps of PartType 3, so a longer life there
// needs a longer timer here.
constexpr EffectPreset kPreset = EffectPreset()
                                     .ownLayer()
                                     .types(kTypes)
                                     .creation(kCreation)
                                     .emitters(kEmitters)
                                     .timer(60)
                                     .listCount(4);

}  // namespace obj_effect_npcBleed_detail

// Nothing is declared for Step or User event 0: the preset bursts once and has no anchor to
// follow.
GAME_EFFECT_PRESET(obj_effect_npcBleed, obj_effect_npcBleed_detail::kPreset)

}  // namespace game
