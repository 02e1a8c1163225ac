// obj_effect_beforeAttack: the warning flash before a blow: a flare over a turning streak,
// a noise trace and the warning sound on an emitter of its own, which goes with the preset.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_beforeAttack_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(8)
        .size(3, 3, -0.3, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFFFFFF, 0xFFFFFF, 0xFF8000)
        .alpha(1, 0.43, 0)
        .additive(true)
        .life(12, 12)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(7)
        .size(1, 1, 0.1, 0)
        .scale(0.1, 12)
        .orientation(0, 360, 1, 0, false)
        .colour(0xFFFFFF, 0xFFFFFF, 0xFFFFFF)
        .alpha(1, 0.24, 0)
        .additive(false)
        .life(6, 6)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(1).region(0, 0, 0, 0).burst(1, 1),
    PartEmitter(0).region(0, 0, 0, 0).burst(0, 1),
};
constexpr EffectExtra kExtras[] = {
    EffectExtra::trace(1),
    EffectExtra::soundOn(2, 600, 1800),
    EffectExtra::flash(2),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .depth(-1)
                                     .extras(kExtras)
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .timer(12)
                                     .listCount(2);

}  // namespace obj_effect_beforeAttack_detail

GAME_EFFECT_PRESET(obj_effect_beforeAttack, obj_effect_beforeAttack_detail::kPreset)
GAME_EFFECT_PRESET_CLEANUP(obj_effect_beforeAttack, obj_effect_beforeAttack_detail::kPreset)

}  // namespace game
