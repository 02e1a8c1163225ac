// obj_effect_stoneBreak: a stone wall falling apart: stones thrown up that leave a stone where they
// land, grit, dust puffs and dust rising from a region that reaches far above the wall. Its system
// stays where the base made it; it has no em_1.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_stoneBreak_detail
{

// In the order they are made.
constexpr PartType kTypes[] = {
    PartType(3)
        .shape(7)
        .sprite(32, false, false, true)
        .size(2, 3, 0.01, 0)
        .scale(1, 1)
        .orientation(0, 360, 5, 0, false)
        .colour(0xC0C0C0, 0x808080, 0x808080)
        .alpha(1, 0.83, 0)
        .additive(false)
        .life(20, 50)
        .speed(15, 30, -1, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(7)
        .size(1, 4, -0.02, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, true)
        .colour(0xC0C0C0, 0x808080, 0x000000)
        .alpha(0.59, 0.74, 0)
        .additive(false)
        .life(15, 40)
        .speed(40, 40, -3, 0)
        .direction(-40, 220, 0, 0)
        .gravity(0, 270),
    PartType(0)
        .shape(0)
        .sprite(417, false, false, true)
        .size(1, 1.5, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 5, 0, false)
        .colour(0xFFFFFF, 0xFFFFFF, 0x000000)
        .alpha(1, 1, 1)
        .additive(false)
        .life(37, 42)
        .speed(35, 45, 0, 0)
        .direction(70, 110, 0, 0)
        .gravity(2, 270),
    PartType(1)
        .shape(0)
        .sprite(417, false, false, true)
        .size(1, 1, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 1, false)
        .colour(0x808080, 0x3B3B3B, 0x000000)
        .alpha(1, 1, 0)
        .additive(false)
        .life(40, 60)
        .speed(1, 1, -0.1, 0)
        .direction(270, 270, 0, 0)
        .gravity(0, 0),
    PartType(4)
        .shape(0)
        .size(6, 10, -0.1, 0)
        .scale(1, 1)
        .orientation(45, 45, 0, 0, false)
        .colour(0x808080, 0x454545, 0x000000)
        .alpha(1, 1, 1)
        .additive(false)
        .life(30, 80)
        .speed(40, 60, 0, 0)
        .direction(60, 120, 0, 10)
        .gravity(1.5, 270),
};
constexpr PartLink kLinks[] = {
    {PartLinkKind::Death, 0, 1, 1},
};
// The emitters in the order they are made.
constexpr int kCreation[] = {3, 2, 0, 4};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(4).region(-80, 80, -50, 50).burst(4, 12),
    PartEmitter(0).region(-80, 80, -20, 20).burst(0, 16),
    PartEmitter(2).region(-8, 8, -8, 8).burst(2, 12),
    PartEmitter(3).region(-51, 49, -176, 24).burst(3, 12),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .types(kTypes)
                                     .links(kLinks)
                                     .creation(kCreation)
                                     .emitters(kEmitters)
                                     .timer(102)
                                     .listCount(5);

}  // namespace obj_effect_stoneBreak_detail

GAME_EFFECT_PRESET(obj_effect_stoneBreak, obj_effect_stoneBreak_detail::kPreset)

}  // namespace game
