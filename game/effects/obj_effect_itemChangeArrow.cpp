// obj_effect_itemChangeArrow: the arrow of an item exchange: one still sprite over its black copy
// 15 pixels lower, both turning clockwise as they fade.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_itemChangeArrow_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(0)
        .sprite(358, true, false, false)
        .size(1, 1, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, -2, 0, false)
        .colour(0xFFFFFF, 0xFFFFFF, 0xFFFFFF)
        .alpha(1, 1, 0)
        .additive(false)
        .life(80, 80)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(0)
        .sprite(358, true, false, false)
        .size(1, 1, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, -2, 0, false)
        .colour(0x000000, 0x000000, 0x000000)
        .alpha(1, 1, 0)
        .additive(false)
        .life(80, 80)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(1).region(0, 0, 15, 15).burst(1, 1),
    PartEmitter(0).region(0, 0, 0, 0).burst(0, 1),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .timer(80)
                                     .listCount(2);

}  // namespace obj_effect_itemChangeArrow_detail

GAME_EFFECT_PRESET(obj_effect_itemChangeArrow, obj_effect_itemChangeArrow_detail::kPreset)

}  // namespace game
