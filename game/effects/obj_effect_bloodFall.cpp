// obj_effect_bloodFall: a standing fall of blood placed in a room, streaming for as long as the
// room runs, with sound 143 looping on an emitter of its own where it stands: pieces thrown up
// that fall back leaving short flares, a fast fall through a tall column below it and a spray
// around it. Its Clean Up frees the emitter, which stops its own loop and no other fall's.
#include "game/effects/obj_effect_bloodFall.h"

namespace game
{

namespace obj_effect_bloodFall_detail
{

constexpr int32_t kSound = 143;

// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(3).region(-487, 513, 67, 1267).stream(3, 10),
    PartEmitter(2).region(-400, 400, -100, 100).stream(2, 5),
    PartEmitter(1).region(-393, 407, -111, 1689).stream(1, 1),
    PartEmitter(0).region(-394, 406, -677, 523).stream(0, -5),
};
constexpr EffectExtra kExtras[] = {
    EffectExtra::soundOn(kSound, 900, 4000).placed().looping().at(EffectStage::BeforeBase),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_effect")
                                     .extras(kExtras)
                                     .types(kTypes)
                                     .links(kLinks)
                                     .emitters(kEmitters)
                                     .streaming()
                                     .timer(65)
                                     .listCount(5);

}  // namespace obj_effect_bloodFall_detail

GAME_INHERITED_PRECREATE(obj_effect_bloodFall)

GAME_EVENT(obj_effect_bloodFall, Create, 0)
{
    self["sound_name"_v] = obj_effect_bloodFall_detail::kSound;
    EffectPresetCreate(obj_effect_bloodFall_detail::kPreset);
}

GAME_EFFECT_PRESET_CLEANUP(obj_effect_bloodFall, obj_effect_bloodFall_detail::kPreset)

}  // namespace game
