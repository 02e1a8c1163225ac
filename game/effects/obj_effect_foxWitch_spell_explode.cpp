// obj_effect_foxWitch_spell_explode: the burst where the fox witch's spell goes off, with sound 38
// from an emitter of its own, set up before the base's Create: a large white-to-red flash, six
// jittering sprites, three tall streaks, fifteen rising rose particles and thirty spinning
// pieces thrown up from an ellipse. Its Clean Up frees the sound emitter.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_foxWitch_spell_explode_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(7)
        .size(12, 12, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFFFFFF, 0xFF80FF, 0x0000FF)
        .alpha(1, 0.07, 0.5)
        .additive(true)
        .life(6, 6)
        .speed(5, 5, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(7)
        .size(0.4, 1, -0.02, 0)
        .scale(1, 2)
        .orientation(0, 0, 0, 0, false)
        .colour(0x8000FF, 0x8000FF, 0x0000FF)
        .alpha(1, 1, 0)
        .additive(true)
        .life(30, 40)
        .speed(5, 15, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(0)
        .sprite(471, true, false, false)
        .size(0.7, 1, 0.05, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFF80FF, 0xFF80FF, 0x0000FF)
        .alpha(1, 0.18, 0)
        .additive(true)
        .life(15, 40)
        .speed(0, 0, -1, 1)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(7)
        .size(2, 2, 0, 0)
        .scale(0.2, 12)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFFFFFF, 0x0000FF, 0x0000FF)
        .alpha(1, 0.56, 1)
        .additive(true)
        .life(3, 7)
        .speed(90, 90, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(4)
        .shape(8)
        .sprite(32, false, true, true)
        .size(1, 3, -0.05, 0)
        .scale(1, 1)
        .orientation(0, 360, 2, 0, false)
        .colour(0xFF80FF, 0x8000FF, 0x0000FF)
        .alpha(1, 1, 0)
        .additive(true)
        .life(15, 50)
        .speed(20, 40, -1.5, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(4).region(-90, 90, -70, 70).shape(1, 0).burst(4, 30),
    PartEmitter(3).region(-30, 30, -8, 8).burst(3, 3),
    PartEmitter(2).region(-8, 8, -8, 8).burst(2, 6),
    PartEmitter(1).region(-100, 100, -100, 100).burst(1, 15),
    PartEmitter(0).region(0, 0, 0, 0).burst(0, 1),
};
constexpr EffectExtra kExtras[] = {
    EffectExtra::soundOn(38, 800, 1600).at(EffectStage::BeforeBase),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .extras(kExtras)
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .timer(180)
                                     .listCount(5);

}  // namespace obj_effect_foxWitch_spell_explode_detail

GAME_EFFECT_PRESET(obj_effect_foxWitch_spell_explode,
                   obj_effect_foxWitch_spell_explode_detail::kPreset)
GAME_EFFECT_PRESET_CLEANUP(obj_effect_foxWitch_spell_explode,
                           obj_effect_foxWitch_spell_explode_detail::kPreset)

}  // namespace game
