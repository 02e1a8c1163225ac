// obj_effect_nightFlower_pick: the flash of a night flower being picked: a sphere, a ring and a
// diamond at its centre and twenty spinning sprites thrown outwards, each shedding sparks.
#include "game/effects/obj_effect_bloodFlower_pick.h"

namespace game
{

namespace obj_effect_nightFlower_pick_detail
{

namespace blood = obj_effect_bloodFlower_pick_detail;

constexpr PartType kTypes[] = {
    blood::kTypes[0].colour(0xFF8000, 0xFF0080, 0xFF0000),
    blood::kTypes[1].colour(0xFFFFFF, 0xFFD3A8, 0xFF8000),
    blood::kTypes[2].colour(0xFF8000, 0xFF8000, 0xFF0080),
    blood::kTypes[3].shape(5).size(4, 4, 1, 0).alpha(1, 0.13, 0).life(20, 20),
    blood::kTypes[4].colour(0xFFBB77, 0xFF8000, 0x400000),
};
// In the order of their regions and bursts: the blood flower's with em_3 bursting once.
constexpr PartEmitter kEmitters[] = {
    blood::kEmitters[0],
    blood::kEmitters[1],
    blood::kEmitters[2],
    blood::kEmitters[3],
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .types(kTypes)
                                     .links(blood::kLinks)
                                     .creation(blood::kCreation)
                                     .emitters(kEmitters)
                                     .timer(60)
                                     .listCount(5);

}  // namespace obj_effect_nightFlower_pick_detail

GAME_EFFECT_PRESET(obj_effect_nightFlower_pick, obj_effect_nightFlower_pick_detail::kPreset)

}  // namespace game
