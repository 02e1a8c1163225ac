// obj_effect_grassDoor_open: the burst where a grass door opens: twenty leaves of random frames
// thrown up from a 200 by 200 square round the door, shrinking, turning and falling back.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_grassDoor_open_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(0)
        .sprite(681, false, false, true)
        .size(1, 1.5, -0.01, 0)
        .scale(1, 1)
        .orientation(0, 360, 2, 0, false)
        .colour(0xFFFFFF, 0x808000, 0x004000)
        .alpha(1, 1, 0)
        .additive(false)
        .life(50, 80)
        .speed(16, 22, 0, 0)
        .direction(85, 95, 0, 10)
        .gravity(0.6, 270),
};
constexpr PartEmitter kEmitters[] = {
    PartEmitter(0).region(-100, 100, -100, 100).burst(0, 20),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .timer(80)
                                     .listCount(1);

}  // namespace obj_effect_grassDoor_open_detail

GAME_EFFECT_PRESET(obj_effect_grassDoor_open, obj_effect_grassDoor_open_detail::kPreset)

}  // namespace game
