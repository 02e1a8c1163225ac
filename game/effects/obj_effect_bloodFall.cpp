// obj_effect_bloodFall: a standing fall of blood placed in a room, streaming for as long as the
// room runs, with sound 143 looping on an emitter of its own where it stands: pieces thrown up
// that fall back leaving short flares, a fast fall through a tall column below it and a spray
// around it. Its Clean Up frees the emitter, which stops its own loop and no other fall's.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_bloodFall_detail
{

constexpr int32_t kSound = 143;

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(0)
        .sprite(650, false, false, true)
        .size(4, 9, -0.05, 0)
        .scale(0.2, 0.2)
        .orientation(0, 360, 5, 0, false)
        .colour(0x00FFFF, 0x80FFFF, 0x80FFFF)
        .alpha(0, 1, 0.81)
        .additive(false)
        .life(60, 60)
        .speed(5, 20, -0.02, 0)
        .direction(90, 90, 0, 15)
        .gravity(1, 270),
    PartType(1)
        .shape(0)
        .sprite(373, true, false, false)
        .size(2, 3, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 5, false)
        .colour(0x000080, 0x000080, 0x000080)
        .alpha(0, 1, 0.26)
        .additive(false)
        .life(15, 20)
        .speed(10, 20, 0, 0)
        .direction(270, 270, 0, 0)
        .gravity(1, 270),
    PartType(2)
        .shape(0)
        .sprite(88, true, false, false)
        .size(1, 2, 0.05, 0)
        .scale(1, 1)
        .orientation(0, 360, 2, 0, false)
        .colour(0x0000B0, 0x000080, 0x0000FF)
        .alpha(0.48, 1, 0)
        .additive(false)
        .life(40, 40)
        .speed(5, 5, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(1, 270),
    PartType(3)
        .shape(11)
        .sprite(591, true, false, false)
        .size(3, 5, 0, 1)
        .scale(1, 1)
        .orientation(0, 0, 0, 10, false)
        .colour(0x000040, 0x000080, 0x000080)
        .alpha(0, 1, 0)
        .additive(false)
        .life(20, 30)
        .speed(15, 5, 0, 0)
        .direction(270, 270, 0, 0)
        .gravity(1, 270),
    PartType(4)
        .shape(8)
        .size(1.5, 3, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFF8000, 0x8000FF, 0x0000FF)
        .alpha(1, 0.44, 0)
        .additive(true)
        .life(2, 5)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
constexpr PartLink kLinks[] = {
    {PartLinkKind::Step, 0, -2, 4},
};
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

GAME_EVENT(obj_effect_bloodFall, PreCreate, 0)
{
    event_inherited();
}

GAME_EVENT(obj_effect_bloodFall, Create, 0)
{
    self["sound_name"_v] = obj_effect_bloodFall_detail::kSound;
    EffectPresetCreate(obj_effect_bloodFall_detail::kPreset);
}

GAME_EFFECT_PRESET_CLEANUP(obj_effect_bloodFall, obj_effect_bloodFall_detail::kPreset)

}  // namespace game
