// obj_effect_heartExplode: the burst when a heart is destroyed (made 500 pixels above it): large
// pink-to-red flashes and a growing dark sprite at the centre, dark red particles spreading fast,
// yellow-to-red streaks turned along their flight, and pieces from a wide ellipse thrown up that
// spin and fall.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_heartExplode_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(8)
        .sprite(467, true, false, false)
        .size(4, 5, -0.2, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 12, false)
        .colour(0xC080FF, 0x0000FF, 0x0000FF)
        .alpha(0.51, 0.12, 0)
        .additive(true)
        .life(6, 20)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(1)
        .sprite(138, false, false, true)
        .size(1, 1, 0, 0.1)
        .scale(1, 1)
        .orientation(0, 360, 15, 15, false)
        .colour(0xFFFFFF, 0x0000FF, 0x000000)
        .alpha(1, 1, 0)
        .additive(false)
        .life(60, 60)
        .speed(15, 50, 0, 0)
        .direction(60, 120, 0, 0)
        .gravity(1.5, 270),
    PartType(2)
        .shape(0)
        .sprite(332, true, false, false)
        .size(1, 1, 0.2, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x000080, 0x000080, 0x000040)
        .alpha(0.36, 0.28, 0)
        .additive(false)
        .life(20, 20)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(0)
        .sprite(168, true, false, false)
        .size(2, 4, 0, 0.1)
        .scale(1, 1)
        .orientation(0, 360, 0.1, 0, false)
        .colour(0x000080, 0x000080, 0x000040)
        .alpha(0.96, 0.26, 0)
        .additive(false)
        .life(30, 80)
        .speed(26, 26, -0.4, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(4)
        .shape(0)
        .sprite(537, false, false, true)
        .size(1, 1, -0.02, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, true)
        .colour(0x00FFFF, 0x40A0FF, 0x0000FF)
        .alpha(1, 1, 0)
        .additive(false)
        .life(20, 40)
        .speed(36, 46, -1, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(4).region(-8, 8, -8, 8).burst(4, 18),
    PartEmitter(3).region(-8, 8, -8, 8).burst(3, 20),
    PartEmitter(2).region(-8, 8, -8, 8).burst(2, 1),
    PartEmitter(1).region(-400, 400, -400, 400).shape(1, 0).burst(1, 20),
    PartEmitter(0).region(-8, 8, -8, 8).burst(0, 3),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .timer(80)
                                     .listCount(5);

}  // namespace obj_effect_heartExplode_detail

GAME_EFFECT_PRESET(obj_effect_heartExplode, obj_effect_heartExplode_detail::kPreset)

}  // namespace game
