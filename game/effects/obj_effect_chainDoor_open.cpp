// obj_effect_chainDoor_open: the burst where an iron door opens: twenty chain links of random
// frames thrown straight up from a 200 by 200 square round the door, rocking as they fall back.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_chainDoor_open_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(0)
        .sprite(158, false, false, true)
        .size(1, 1, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 5, false)
        .colour(0xFFFFFF, 0xFF6F6F, 0x800000)
        .alpha(1, 1, 0)
        .additive(false)
        .life(40, 60)
        .speed(16, 32, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(1, 270),
};
constexpr PartEmitter kEmitters[] = {
    PartEmitter(0).region(-100, 100, -100, 100).burst(0, 20),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .timer(60)
                                     .listCount(1);

}  // namespace obj_effect_chainDoor_open_detail

GAME_EFFECT_PRESET(obj_effect_chainDoor_open, obj_effect_chainDoor_open_detail::kPreset)

}  // namespace game
