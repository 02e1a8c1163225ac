// obj_effect_unLock_getItem: the flourish at an item that a locked door takes in, with its sound.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_unLock_getItem_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(0)
        .sprite(467, true, false, false)
        .size(1, 2, -0.1, 0)
        .scale(1, 1)
        .orientation(0, 360, 1, 12, false)
        .colour(0x4080FF, 0x4080FF, 0x0000FF)
        .alpha(1, 1, 1)
        .additive(true)
        .life(5, 6)
        .speed(0, 5, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(0)
        .sprite(158, false, false, true)
        .size(1, 1, 0, 0.01)
        .scale(1, 1)
        .orientation(0, 360, 0.1, 0, false)
        .colour(0xFFFFFF, 0xFFFFFF, 0x000000)
        .alpha(1, 1, 0)
        .additive(false)
        .life(60, 80)
        .speed(15, 30, -0.1, 0)
        .direction(0, 180, 0, 0)
        .gravity(1, 270),
    PartType(2)
        .shape(0)
        .size(8, 12, -0.08, 2)
        .scale(1, 1)
        .orientation(45, 45, 0, 0, false)
        .colour(0x00FFFF, 0x00FFFF, 0x4080FF)
        .alpha(1, 1, 1)
        .additive(false)
        .life(50, 80)
        .speed(6, 24, -0.1, 0)
        .direction(0, 360, 0, 12)
        .gravity(0, 0),
    PartType(3)
        .shape(8)
        .size(1, 1, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x4080FF, 0x40A0FF, 0x0000FF)
        .alpha(0.4, 0.3, 0)
        .additive(true)
        .life(3, 6)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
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
