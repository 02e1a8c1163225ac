// obj_effect_brainWashMashine_on: the glow of the running brain-washing machine: a rising line of
// flares, turning flares and drifting sprites; nothing ever stops it.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_brainWashMashine_on_detail
{

// pt_0 starts upwards and turns 4 degrees to the left each step, on a curve of about 72 to 129
// pixels radius. Its region lies to the right of the origin, so that the curve bends back over the
// machine; a new speed or turn needs a new region. pt_1 turns 320 degrees in its 80 steps while
// its sprite spins the other way, and its alpha ends at 0.92, so it vanishes at its brightest
// instead of fading. Both sprites start on a random frame, but only that of pt_0 is animated.
constexpr PartType kTypes[] = {
    PartType(0)
        .shape(0)
        .sprite(189, true, false, true)
        .size(0.5, 1, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, true)
        .colour(0xFFFFFF, 0xFFFFFF, 0x0000FF)
        .alpha(0.42, 1, 0)
        .additive(true)
        .life(60, 80)
        .speed(5, 9, 0, 0)
        .direction(60, 120, 4, 25)
        .gravity(0, 0),
    PartType(1)
        .shape(8)
        .sprite(32, false, false, true)
        .size(1, 2, -0.01, 0)
        .scale(1, 1)
        .orientation(0, 360, -6, 0, false)
        .colour(0xCBCAFF, 0xB7B5FF, 0x4D48FF)
        .alpha(0.27, 0.11, 0.92)
        .additive(true)
        .life(80, 80)
        .speed(5, 5, 0, 0)
        .direction(0, 360, 4, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(8)
        .size(0.4, 0.6, 0, 0.3)
        .scale(0.4, 4)
        .orientation(0, 0, 0, 0, false)
        .colour(0x0000FF, 0x8000FF, 0x000080)
        .alpha(0.32, 0.44, 0)
        .additive(true)
        .life(12, 26)
        .speed(5, 12, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(2).region(-2, -2, -244, -4).shape(3, 0).stream(2, 1),
    PartEmitter(1).region(-8, 8, -8, 8).stream(1, -2),
    PartEmitter(0).region(45, 145, -49, 51).stream(0, -6),
};
// No links are set because no type here emits another. Once the streams are steady, about 70
// particles are in flight: some 19 of pt_2, 40 of pt_1 and 12 of pt_0.
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_effect")
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .streaming()
                                     .timer(80)
                                     .listCount(3);

}  // namespace obj_effect_brainWashMashine_on_detail

GAME_EFFECT_PRESET(obj_effect_brainWashMashine_on, obj_effect_brainWashMashine_on_detail::kPreset)

}  // namespace game
