// obj_effect_bloodFlower_pick: the flash of a blood flower picked before full night: a swelling
// sphere, a flare, a growing square and forty sprite shards flying out, spinning and slowing, each
// shedding small flares.
#include "game/effects/obj_effect_bloodFlower_pick.h"

namespace game
{

namespace obj_effect_bloodFlower_pick_detail
{

// In the order they are made.
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .types(kTypes)
                                     .links(kLinks)
                                     .creation(kCreation)
                                     .emitters(kEmitters)
                                     .timer(60)
                                     .listCount(5);

}  // namespace obj_effect_bloodFlower_pick_detail

GAME_EFFECT_PRESET(obj_effect_bloodFlower_pick, obj_effect_bloodFlower_pick_detail::kPreset)

}  // namespace game
