// obj_effect_fleshMonster_small_attack: the ground burst where a small flesh monster or a
// thorn snail lands (its rows in obj_effect_fleshMonster_small_attack.h).
#include "game/effects/obj_effect_fleshMonster_small_attack.h"

namespace game
{

namespace obj_effect_fleshMonster_small_attack_detail
{

constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_effect")
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .timer(40)
                                     .listCount(5);

}  // namespace obj_effect_fleshMonster_small_attack_detail

GAME_EFFECT_PRESET(obj_effect_fleshMonster_small_attack,
                   obj_effect_fleshMonster_small_attack_detail::kPreset)

}  // namespace game
