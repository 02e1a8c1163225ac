// obj_effect_dirtyDust: a patch of rising grey flares and white motes where a dust object stands,
// for as long as the room lasts; its sprite band reaches 129 pixels left of it and 127 right.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_dirtyDust_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(8)
        .size(1, 2, 0.01, 0)
        .scale(1, 1.5)
        .orientation(0, 360, 1, 0, false)
        .colour(0x808080, 0x808080, 0x808080)
        .alpha(0, 0.41, 0)
        .additive(true)
        .life(90, 120)
        .speed(1, 3, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(0.01, 270),
    PartType(1)
        .shape(0)
        .sprite(348, false, false, true)
        .size(1, 1.5, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 1, 0, false)
        .colour(0xFFFFFF, 0xFFFFFF, 0xFFFFFF)
        .alpha(0, 1, 0)
        .additive(true)
        .life(80, 80)
        .speed(2, 4, 0, 0)
        .direction(90, 90, 0, 6)
        .gravity(0.05, 270),
};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(1).region(-129, 127, -40, 0).stream(1, -4),
    PartEmitter(0).region(-128, 128, -8, 8).stream(0, -4),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_effect")
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .streaming()
                                     .timer(120)
                                     .listCount(2);

}  // namespace obj_effect_dirtyDust_detail

GAME_EFFECT_PRESET(obj_effect_dirtyDust, obj_effect_dirtyDust_detail::kPreset)

}  // namespace game
