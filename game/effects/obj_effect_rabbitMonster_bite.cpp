// obj_effect_rabbitMonster_bite: the flash where a rabbit monster's or the fish monster's jaws
// close; pt_4 and em_4 are made first and em_4 bursts last.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_rabbitMonster_bite_detail
{

// PartType 4 is stretched twelve times along its line of flight, since its orientation is relative
// to its direction, and at 100 a step it covers 1500 pixels in its 15 steps. PartType 1 grows by
// 0.3 a step, from at most 1 to about 7 after 20 steps, while it slows. PartType 2 loses 1.5 a
// step, 30 at most, so it is still moving at 15 or more when it ends. Colours read blue, green,
// red, which makes PartType 3 blue to violet among the reds.
constexpr PartType kTypes[] = {
    PartType(4)
        .shape(5)
        .sprite(621, true, false, true)
        .size(1, 1, 0, 1)
        .scale(12, 1)
        .orientation(0, 0, 0, 0, true)
        .colour(0xFFFFFF, 0x0000C4, 0x0000CA)
        .alpha(1, 0.4, 0)
        .additive(true)
        .life(15, 15)
        .speed(100, 100, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(0)
        .shape(0)
        .sprite(540, true, false, false)
        .size(1, 2, 0, 1)
        .scale(1, 1)
        .orientation(0, 360, 1, 0, false)
        .colour(0x8000FF, 0x0000FF, 0x0000FF)
        .alpha(1, 0.24, 0)
        .additive(true)
        .life(6, 12)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(0)
        .sprite(591, true, true, true)
        .size(0.6, 1, 0.3, 0)
        .scale(1, 1)
        .orientation(0, 360, 0.5, 0, false)
        .colour(0x000080, 0x0000C1, 0x000040)
        .alpha(1, 0.31, 0)
        .additive(false)
        .life(15, 20)
        .speed(16, 20, -0.5, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(1)
        .sprite(168, true, false, false)
        .size(2, 3, -0.02, 0)
        .scale(1.2, 1)
        .orientation(0, 0, 0, 0, true)
        .colour(0x000080, 0x0000DD, 0x000040)
        .alpha(0.96, 0.13, 0)
        .additive(false)
        .life(6, 20)
        .speed(45, 50, -1.5, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(8)
        .sprite(386, true, false, false)
        .size(4, 4, -0.05, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0xFF0000, 0xFF0080, 0xFF0080)
        .alpha(1, 0.37, 0)
        .additive(true)
        .life(6, 6)
        .speed(5, 5, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// Puts 4 ahead of 0 to 3 for the making of types and emitters alike, matching the sequence of
// kTypes. The bursts run by kEmitters instead, from 3 down to 0 and then 4, so sorting either list
// by id would change one of the two orders.
constexpr int kCreation[] = {4, 0, 1, 2, 3};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(3).region(-8, 8, -8, 8).burst(3, 1),
    PartEmitter(2).region(-8, 8, -8, 8).burst(2, 12),
    PartEmitter(1).region(-8, 8, -8, 8).burst(1, 20),
    PartEmitter(0).region(-8, 8, -8, 8).burst(0, 3),
    PartEmitter(4).region(-8, 8, -8, 8).burst(4, 1),
};
// This flash is set for BeforeBase, where the cauldron effects use AfterPlacement; the stage is
// part of the effect's order of creation and should not be copied from one to the other.
constexpr EffectExtra kExtras[] = {
    EffectExtra::flash().at(EffectStage::BeforeBase),
};
// The timer equals the longest life, the 20 steps that PartTypes 1 and 2 can reach. No links add
// to it, so the longest single life is the whole span.
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .extras(kExtras)
                                     .types(kTypes)
                                     .creation(kCreation)
                                     .emitters(kEmitters)
                                     .timer(20)
                                     .listCount(5);

}  // namespace obj_effect_rabbitMonster_bite_detail

// The bite needs no Step or User event 0: all 37 particles burst at once and the preset does not
// follow the jaws afterwards.
GAME_EFFECT_PRESET(obj_effect_rabbitMonster_bite, obj_effect_rabbitMonster_bite_detail::kPreset)

}  // namespace game
