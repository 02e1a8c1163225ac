// obj_effect_washerBubble: bubbles, foam and glints streaming above a running washing machine;
// nothing ever stops it.
#include "game/effects/obj_effect_in_water.h"

namespace game
{

namespace obj_effect_washerBubble_detail
{

namespace water = obj_effect_in_water_detail;

constexpr PartType kTypes[] = {
    water::kTypes[0],
    water::kTypes[1],
    water::kTypes[2].additive(true),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_effect")
                                     .types(kTypes)
                                     .emitters(water::kEmitters)
                                     .streaming()
                                     .timer(40)
                                     .listCount(3);

}  // namespace obj_effect_washerBubble_detail

GAME_EFFECT_PRESET(obj_effect_washerBubble, obj_effect_washerBubble_detail::kPreset)

}  // namespace game
