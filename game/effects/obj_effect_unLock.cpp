// obj_effect_unLock: the flourish of an item-locked door whose lock opens: sparks that trail
// flares, falling debris, flashes and two sprites leaving the door up and down (its rows in
// obj_effect_unLock.h).
#include "game/effects/obj_effect_unLock.h"

namespace game
{

namespace obj_effect_unLock_detail
{

constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .types(kTypes)
                                     .links(kLinks)
                                     .emitters(kEmitters)
                                     .timer(80)
                                     .listCount(6);

}  // namespace obj_effect_unLock_detail

GAME_EFFECT_PRESET(obj_effect_unLock, obj_effect_unLock_detail::kPreset)

}  // namespace game
