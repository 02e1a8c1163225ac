// obj_effect_toggleFlower_off: the burst 100 pixels above a toggle flower when it turns off: the
// on burst turned downwards, its glows, squares and streak sinking and its thrown sprites pulled
// down.
#include "game/effects/obj_effect_toggleFlower_on.h"

namespace game
{

namespace obj_effect_toggleFlower_off_detail
{

namespace on = obj_effect_toggleFlower_on_detail;

constexpr PartType kTypes[] = {
    on::kTypes[0].direction(270, 270, 0, 2),
    on::kTypes[1].direction(270, 270, 0, 0),
    on::kTypes[2].gravity(1, 270),
    on::kTypes[3].direction(270, 270, 0, 0),
    on::kTypes[4],
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .types(kTypes)
                                     .links(on::kLinks)
                                     .emitters(on::kEmitters)
                                     .timer(80)
                                     .listCount(5);

}  // namespace obj_effect_toggleFlower_off_detail

GAME_EFFECT_PRESET(obj_effect_toggleFlower_off, obj_effect_toggleFlower_off_detail::kPreset)

}  // namespace game
