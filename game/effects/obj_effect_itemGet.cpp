// obj_effect_itemGet: the mark of an item changing hands: a growing flash and pieces flung out
// that turn red as they fade.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_itemGet_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(1)
        .sprite(14, true, false, false)
        .size(0.5, 1, -0.02, 0)
        .scale(1.2, 1)
        .orientation(0, 0, 0, 0, true)
        .colour(0xFFFFFF, 0xFFFFFF, 0x0000FF)
        .alpha(1, 1, 0)
        .additive(false)
        .life(30, 30)
        .speed(30, 40, -1.5, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(1)
        .size(2, 2, 0.2, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFFFFFF, 0x40A0FF, 0x0000FF)
        .alpha(1, 0.27, 0)
        .additive(true)
        .life(20, 20)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(0)
        .sprite(14, true, false, false)
        .size(1, 1.5, -0.05, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, true)
        .colour(0xFFFFFF, 0xFFFFFF, 0x0000FF)
        .alpha(1, 1, 0)
        .additive(false)
        .life(20, 30)
        .speed(9, 9, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(2).region(-8, 8, -8, 8).burst(2, 5),
    PartEmitter(1).region(0, 0, 0, 0).burst(1, 1),
    PartEmitter(0).region(-8, 8, -8, 8).burst(0, 5),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_effect")
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .timer(30)
                                     .listCount(3);

}  // namespace obj_effect_itemGet_detail

GAME_EFFECT_PRESET(obj_effect_itemGet, obj_effect_itemGet_detail::kPreset)

// Its User event 0 does nothing (and never runs: it does not stream).
GAME_EVENT(obj_effect_itemGet, Other, 10)
{}

}  // namespace game
