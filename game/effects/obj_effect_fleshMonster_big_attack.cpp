// obj_effect_fleshMonster_big_attack: the ground burst where a big flesh monster lands: the
// small burst wider and denser.
#include "game/effects/obj_effect_fleshMonster_small_attack.h"

namespace game
{

namespace obj_effect_fleshMonster_big_attack_detail
{

namespace small = obj_effect_fleshMonster_small_attack_detail;

constexpr PartType kTypes[] = {
    small::kTypes[0].size(2, 2, -0.1, 0),
    small::kTypes[1].size(1, 2, 0, 0.2).life(15, 30).direction(20, 160, 0, 0),
    small::kTypes[2].alpha(1, 1, 0).life(20, 20),
    small::kTypes[3].size(2, 3, -0.04, 0),
    small::kTypes[4],
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    small::kEmitters[0].region(-150, 150, -193, 7).burst(4, 40),
    small::kEmitters[1].region(-100, 100, -203, -3),
    small::kEmitters[2],
    small::kEmitters[3].region(-150, 150, -50, 50).burst(1, 15),
    small::kEmitters[4],
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_effect")
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .timer(40)
                                     .listCount(5);

}  // namespace obj_effect_fleshMonster_big_attack_detail

GAME_EFFECT_PRESET(obj_effect_fleshMonster_big_attack,
                   obj_effect_fleshMonster_big_attack_detail::kPreset)

}  // namespace game
