// obj_effect_item_hammerHit: the burst where a weapon's hit box strikes: a flash, its sound and a
// noise trace, sparks, flashes and yellow pieces that drop flares, from a system of its own at
// depth -1. The sixth type is kept in pt_Effect6, which its Clean Up destroys.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_item_hammerHit_detail
{

// Type 4 is thrown anywhere in the upper half circle, and gravity of 0.5 pulls it down: straight
// up at speed 16 it turns after 32 steps, at 26 after 52, so many pieces are seen falling back.
// Type 2 has additive off because additive blending can only brighten, and this sphere has to
// darken what lies behind it. Types 1 and 4 end at alpha 0.93 and 0.32, so they vanish at once
// instead of fading out.
constexpr PartType kTypes[] = {
    PartType(0)
        .shape(0)
        .sprite(505, true, false, false)
        .size(0.5, 1, -0.05, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, true)
        .colour(0x80FFFF, 0x4080FF, 0x0000FF)
        .alpha(1, 0.66, 0)
        .additive(true)
        .life(9, 16)
        .speed(25, 25, -1, 0)
        .direction(0, 360, 0, 20)
        .gravity(0, 0),
    PartType(1)
        .shape(0)
        .sprite(467, true, false, false)
        .size(0.6, 0.9, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0x00FFFF, 0x4080FF, 0x0000FF)
        .alpha(1, 1, 0.93)
        .additive(true)
        .life(5, 10)
        .speed(0, 5, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(7)
        .size(5, 5, 0.1, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x0000FF, 0x000080, 0x400040)
        .alpha(0.81, 0.13, 0)
        .additive(false)
        .life(20, 20)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(1)
        .sprite(386, true, false, false)
        .size(1, 1, 0.05, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x0000FF, 0x0000FF, 0x0000FF)
        .alpha(1, 0.32, 0)
        .additive(true)
        .life(50, 50)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(4)
        .shape(0)
        .size(2, 8, -0.01, 5)
        .scale(1, 1)
        .orientation(45, 45, 0, 0, false)
        .colour(0x00FFFF, 0x80FFFF, 0x80FFFF)
        .alpha(1, 1, 0.32)
        .additive(false)
        .life(40, 80)
        .speed(16, 26, 0, 0)
        .direction(0, 180, 0, 0)
        .gravity(0.5, 270),
    PartType(5)
        .variable("pt_Effect6")
        .shape(8)
        .size(1, 1, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x0000FF, 0x0000FF, 0x0000FF)
        .alpha(0.83, 0.27, 0)
        .additive(true)
        .life(4, 15)
        .speed(0, 2, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// One chance in four per step: a type 4 piece living 40 to 80 steps leaves about 10 to 20 flares,
// and five pieces are thrown in a burst. Type 5 has no emitter, so this link is its one source.
constexpr PartLink kLinks[] = {
    {PartLinkKind::Step, 4, -4, 5},
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(4).region(-8, 8, -8, 8).burst(4, 5),
    PartEmitter(3).region(-8, 8, -8, 8).burst(3, 1),
    PartEmitter(2).region(-8, 8, -8, 8).burst(2, 1),
    PartEmitter(1).region(-8, 8, -8, 8).burst(1, 3),
    PartEmitter(0).region(-8, 8, -8, 8).burst(0, 6),
};
// The flash alone names a stage, the one before the base's Create; the sound and the trace keep
// their default stage.
constexpr EffectExtra kExtras[] = {
    EffectExtra::flash().at(EffectStage::BeforeBase),
    EffectExtra::sound(48),
    EffectExtra::trace(1),
};
// GameMaker draws lower depths later, so a system at -1 lies over anything at depth 0. The burst
// makes 5 + 1 + 1 + 3 + 6 = 16 particles before any flares. listCount is 6 because the type held
// in the variable counts like the others, and the timer equals the longest life, the 80 steps of
// type 4.
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .ownSystem(-1)
                                     .extras(kExtras)
                                     .types(kTypes)
                                     .links(kLinks)
                                     .emitters(kEmitters)
                                     .timer(80)
                                     .listCount(6);

}  // namespace obj_effect_item_hammerHit_detail

// GameMaker does not destroy a particle type when the instance whose variable holds it goes away,
// so without the second entry the type in pt_Effect6 would stay behind after each hit.
GAME_EFFECT_PRESET(obj_effect_item_hammerHit, obj_effect_item_hammerHit_detail::kPreset)
GAME_EFFECT_PRESET_CLEANUP(obj_effect_item_hammerHit, obj_effect_item_hammerHit_detail::kPreset)

}  // namespace game
