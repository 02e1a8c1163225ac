// obj_effect_pot_glow: the green streaks and motes that rise over a cauldron once its potion is
// done, for the rest of the room: nothing ever stops it.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_pot_glow_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(0)
        .size(1, 2, 0, 1)
        .scale(4, 1)
        .orientation(0, 0, 0, 0, true)
        .colour(0x80FF00, 0x80FF00, 0x80FF00)
        .alpha(1, 1, 0)
        .additive(false)
        .life(50, 80)
        .speed(5, 5, 0, 0)
        .direction(68, 108, -1, 5)
        .gravity(0, 0),
    PartType(1)
        .shape(0)
        .sprite(32, false, false, true)
        .size(1, 3, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, -2, 0, false)
        .colour(0x80FF00, 0x80FF00, 0x80FF00)
        .alpha(0, 1, 0)
        .additive(false)
        .life(20, 40)
        .speed(1, 5, 0, 0)
        .direction(90, 90, -1, 0)
        .gravity(0, 0),
};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(1).region(-100, 100, -50, 50).shape(1, 0).stream(1, -2),
    PartEmitter(0).region(-100, 100, -50, 50).shape(1, 0).stream(0, -2),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_effect")
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .streaming()
                                     .timer(80)
                                     .listCount(2);

}  // namespace obj_effect_pot_glow_detail

GAME_EFFECT_PRESET(obj_effect_pot_glow, obj_effect_pot_glow_detail::kPreset)

}  // namespace game
