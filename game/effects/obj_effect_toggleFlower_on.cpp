// obj_effect_toggleFlower_on: the burst at a toggle flower when it turns on: red glows rising from
// an ellipse, squares rising, a wide streak, and sprites thrown up that fly upwards leaving flares.
#include "game/effects/obj_effect_toggleFlower_on.h"

namespace game
{

namespace obj_effect_toggleFlower_on_detail
{

constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .types(kTypes)
                                     .links(kLinks)
                                     .emitters(kEmitters)
                                     .timer(80)
                                     .listCount(5);

}  // namespace obj_effect_toggleFlower_on_detail

GAME_EFFECT_PRESET(obj_effect_toggleFlower_on, obj_effect_toggleFlower_on_detail::kPreset)

}  // namespace game
