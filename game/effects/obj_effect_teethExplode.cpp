// obj_effect_teethExplode: a silent red explosion flash from one 16 by 16 square: a large short
// flash, a tall thin flare, fast and slow pieces thrown out in every direction and a few glows.
// Its flare type and emitter come first, and the flare is the last particle burst.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_teethExplode_detail
{

// In the order they are created.
constexpr PartType kTypes[] = {
    PartType(4)
        .shape(8)
        .size(4, 4, -0.01, 2)
        .scale(0.1, 6)
        .orientation(0, 0, 0, 0, false)
        .colour(0x80FFFF, 0xFF00FF, 0x0000FF)
        .alpha(1, 0.27, 1)
        .additive(true)
        .life(6, 6)
        .speed(1, 1, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(0)
        .shape(0)
        .sprite(386, true, false, false)
        .size(3, 3, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFF0080, 0x0000FF, 0x0000FF)
        .alpha(1, 1, 0)
        .additive(true)
        .life(3, 4)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(0)
        .sprite(88, true, false, false)
        .size(1, 1, 0.01, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0x000080, 0x0000C8, 0x000040)
        .alpha(1, 1, 0)
        .additive(false)
        .life(16, 22)
        .speed(20, 24, -1, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(6)
        .sprite(467, true, false, false)
        .size(1, 1, 0, 1)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0x000040, 0x0000FF, 0x000080)
        .alpha(1, 1, 0)
        .additive(true)
        .life(6, 12)
        .speed(0, 5, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(0)
        .sprite(591, true, false, false)
        .size(1, 3, 0.01, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x000080, 0x000080, 0x000040)
        .alpha(1, 1, 0)
        .additive(false)
        .life(22, 26)
        .speed(12, 15, -0.6, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
constexpr int kCreation[] = {4, 0, 1, 2, 3};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(3).region(-8, 8, -8, 8).burst(3, 20),
    PartEmitter(2).region(-8, 8, -8, 8).burst(2, 3),
    PartEmitter(1).region(-8, 8, -8, 8).burst(1, 20),
    PartEmitter(0).region(-8, 8, -8, 8).burst(0, 1),
    PartEmitter(4).region(-8, 8, -8, 8).burst(4, 1),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .types(kTypes)
                                     .creation(kCreation)
                                     .emitters(kEmitters)
                                     .timer(26)
                                     .listCount(5);

}  // namespace obj_effect_teethExplode_detail

GAME_EFFECT_PRESET(obj_effect_teethExplode, obj_effect_teethExplode_detail::kPreset)

}  // namespace game
