// obj_effect_bloodFall_small: the small standing fall of blood placed in a room: the large fall's
// streams in narrower regions with thinner streams and a spray thrown straight up, and sound 124
// looping on an emitter of its own with a shorter falloff. Its Clean Up frees the emitter, which
// stops its own loop and no other fall's.
#include "game/effects/obj_effect_bloodFall.h"

namespace game
{

namespace obj_effect_bloodFall_small_detail
{

constexpr int32_t kSound = 124;

namespace large = obj_effect_bloodFall_detail;

constexpr PartType kTypes[] = {
    large::kTypes[0].life(30, 60),
    large::kTypes[1].size(1, 2, 0, 0).alpha(0, 1, 0),
    large::kTypes[2].colour(0x0000B0, 0x000080, 0x000080).life(40, 60).direction(90, 90, 0, 0),
    large::kTypes[3].size(3, 5, -0.01, 0.2).alpha(0, 0.68, 0).life(20, 40),
    large::kTypes[4],
};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(3).region(-145, 155, 313, 913).stream(3, 1),
    PartEmitter(2).region(-150, 150, -100, 100).stream(2, 1),
    PartEmitter(1).region(-149, 151, -1, 799).stream(1, 1),
    PartEmitter(0).region(-155, 145, -299, 901).stream(0, -7),
};
constexpr EffectExtra kExtras[] = {
    EffectExtra::soundOn(kSound, 100, 3000).placed().looping().at(EffectStage::BeforeBase),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_effect")
                                     .extras(kExtras)
                                     .types(kTypes)
                                     .links(large::kLinks)
                                     .emitters(kEmitters)
                                     .streaming()
                                     .timer(65)
                                     .listCount(5);

}  // namespace obj_effect_bloodFall_small_detail

GAME_INHERITED_PRECREATE(obj_effect_bloodFall_small)

GAME_EVENT(obj_effect_bloodFall_small, Create, 0)
{
    self["sound_name"_v] = obj_effect_bloodFall_small_detail::kSound;
    EffectPresetCreate(obj_effect_bloodFall_small_detail::kPreset);
}

GAME_EFFECT_PRESET_CLEANUP(obj_effect_bloodFall_small, obj_effect_bloodFall_small_detail::kPreset)

}  // namespace game
