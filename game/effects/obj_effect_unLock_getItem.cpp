// obj_effect_unLock_getItem: the flourish at an item that a locked door takes in, with its sound:
// the opening lock's sparks, debris, flares and flashes, the sparks smaller and shorter-lived and
// the debris thrown faster.
#include "game/effects/obj_effect_unLock.h"

namespace game
{

namespace obj_effect_unLock_getItem_detail
{

namespace unlock = obj_effect_unLock_detail;

constexpr PartType kTypes[] = {
    unlock::kTypes[1]
        .numbered(0)
        .size(1, 2, -0.1, 0)
        .colour(0x4080FF, 0x4080FF, 0x0000FF)
        .life(5, 6),
    unlock::kTypes[2].numbered(1).speed(15, 30, -0.1, 0),
    unlock::kTypes[3].numbered(2),
    unlock::kTypes[4].numbered(3),
};
constexpr PartLink kLinks[] = {
    {PartLinkKind::Step, 2, 1, 3},
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(2).region(-8, 8, 0, 0).burst(2, 20),
    PartEmitter(1).region(-8, 8, -8, 8).burst(1, 9),
    PartEmitter(0).region(-8, 8, -8, 8).burst(0, 2),
};
constexpr EffectExtra kExtras[] = {
    EffectExtra::sound(126).at(EffectStage::BeforeBase),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .extras(kExtras)
                                     .types(kTypes)
                                     .links(kLinks)
                                     .emitters(kEmitters)
                                     .timer(80)
                                     .listCount(4);

}  // namespace obj_effect_unLock_getItem_detail

GAME_EFFECT_PRESET(obj_effect_unLock_getItem, obj_effect_unLock_getItem_detail::kPreset)

}  // namespace game
