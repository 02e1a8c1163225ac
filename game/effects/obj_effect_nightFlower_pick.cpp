// obj_effect_nightFlower_pick: the flash of a night flower being picked: a sphere, a ring and a
// diamond at its centre and twenty spinning sprites thrown outwards, each shedding sparks.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_nightFlower_pick_detail
{

// In the order they are made.
constexpr PartType kTypes[] = {
    PartType(4)
        .shape(8)
        .size(1.5, 1, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFF8000, 0xFF0080, 0xFF0000)
        .alpha(0.36, 0.12, 0)
        .additive(true)
        .life(8, 12)
        .speed(5, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(0)
        .sprite(155, true, false, false)
        .size(1, 2, -0.03, 0)
        .scale(1, 1)
        .orientation(0, 360, 20, 5, false)
        .colour(0xFFFFFF, 0xFFD3A8, 0xFF8000)
        .alpha(1, 1, 0)
        .additive(false)
        .life(30, 60)
        .speed(25, 30, -0.6, 0)
        .direction(0, 360, 2, 20)
        .gravity(0, 90),
    PartType(0)
        .shape(2)
        .size(1, 1, 0.2, 0.5)
        .scale(1, 1)
        .orientation(45, 45, 0, 0, false)
        .colour(0xFF8000, 0xFF8000, 0xFF0080)
        .alpha(1, 1, 0)
        .additive(true)
        .life(20, 20)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(5)
        .size(4, 4, 1, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x0000FF, 0xFF0080, 0xFF8000)
        .alpha(1, 0.13, 0)
        .additive(true)
        .life(20, 20)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(7)
        .size(9, 9, 1, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFFBB77, 0xFF8000, 0x400000)
        .alpha(0.47, 0.36, 0)
        .additive(false)
        .life(12, 12)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
constexpr PartLink kLinks[] = {
    {PartLinkKind::Step, 3, -2, 4},
};
// The emitters in the order they are made.
constexpr int kCreation[] = {3, 0, 2, 1};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(1).region(-8, 8, -8, 8).burst(1, 1),
    PartEmitter(2).region(-8, 8, -8, 8).burst(2, 1),
    PartEmitter(0).region(-8, 8, -8, 8).burst(0, 1),
    PartEmitter(3).region(-50, 50, -50, 50).shape(1, 0).burst(3, 20),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .types(kTypes)
                                     .links(kLinks)
                                     .creation(kCreation)
                                     .emitters(kEmitters)
                                     .timer(60)
                                     .listCount(5);

}  // namespace obj_effect_nightFlower_pick_detail

GAME_EFFECT_PRESET(obj_effect_nightFlower_pick, obj_effect_nightFlower_pick_detail::kPreset)

}  // namespace game
