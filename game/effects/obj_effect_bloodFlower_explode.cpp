// obj_effect_bloodFlower_explode: the burst of a blood flower that brings full night: 66 particles
// at once from a small square: two tall flashes, dark red sprites and disks flying out and slowing
// down, and large turned squares pulled upwards.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_bloodFlower_explode_detail
{

// Colours are written blue first: 0x000080 is dark red and 0x00FFFF yellow. Types 0 and 1 get
// their height from the vertical scale of 30 and 20 and last only 6 steps, the first swelling by
// 0.2 a step while the second shrinks by 1 from 10. The speed loss of type 2 is matched to its
// life: at 1.2 a step a sprite starting at 20 is spent after about 17 steps and one starting at 50
// after about 42, both before the shortest life of 50, so they hang still while they fade.
constexpr PartType kTypes[] = {
    PartType(0)
        .shape(2)
        .size(1, 1, 0.2, 0.2)
        .scale(1, 30)
        .orientation(0, 0, 0, 0, false)
        .colour(0x00FFFF, 0x80FFFF, 0xFF80FF)
        .alpha(1, 1, 1)
        .additive(true)
        .life(6, 6)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(8)
        .size(10, 10, -1, 1)
        .scale(1, 20)
        .orientation(0, 0, 0, 0, false)
        .colour(0x8000FF, 0x0000FF, 0x0000FF)
        .alpha(1, 1, 1)
        .additive(true)
        .life(6, 6)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(0)
        .sprite(591, true, false, false)
        .size(1, 2, 0.2, 0)
        .scale(1.2, 1)
        .orientation(0, 360, 0, 2, false)
        .colour(0x000080, 0x000080, 0x000040)
        .alpha(1, 0.38, 0)
        .additive(false)
        .life(50, 60)
        .speed(20, 50, -1.2, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(1)
        .size(1, 2, 0, 0.5)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x000080, 0x000080, 0x0000FF)
        .alpha(1, 1, 0)
        .additive(true)
        .life(20, 40)
        .speed(20, 40, -1, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(4)
        .shape(0)
        .size(12, 22, 0, 0)
        .scale(1, 1)
        .orientation(45, 45, 0, 0, false)
        .colour(0x00FFFF, 0x8000FF, 0x0000FF)
        .alpha(1, 1, 0)
        .additive(true)
        .life(60, 80)
        .speed(30, 40, -1, 0)
        .direction(0, 360, 0, 0)
        .gravity(0.5, 90),
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(4).region(-8, 8, -8, 8).burst(4, 12),
    PartEmitter(3).region(-8, 8, -8, 8).burst(3, 12),
    PartEmitter(2).region(-8, 8, -8, 8).burst(2, 40),
    PartEmitter(1).region(-8, 8, -8, 8).burst(1, 1),
    PartEmitter(0).region(-8, 8, -8, 8).burst(0, 1),
};
// The timer equals the longest life in the table, the 80 steps a turned square can last, so a
// longer life there calls for a longer timer. The list count is the highest type id plus one, here
// 4 plus 1.
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .timer(80)
                                     .listCount(5);

}  // namespace obj_effect_bloodFlower_explode_detail

// No stop delay is needed as with the streaming blood storm: each emitter bursts once, and the
// particles run out by their own lives.
GAME_EFFECT_PRESET(obj_effect_bloodFlower_explode, obj_effect_bloodFlower_explode_detail::kPreset)

}  // namespace game
