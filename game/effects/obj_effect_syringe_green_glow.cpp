// obj_effect_syringe_green_glow: the glow that rides on a thrown green syringe (its target_id): it
// streams from its second step, follows the syringe's position and angle, and ends when the
// syringe is gone. Its system stays where the base made it.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_syringe_green_glow_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(0)
        .sprite(468, true, false, false)
        .size(1, 1, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFFFFFF, 0xFFFFFF, 0xFFFFFF)
        .alpha(0, 0.36, 0)
        .additive(true)
        .life(15, 15)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(1)
        .size(0.1, 0.2, 0, 0.09)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x80FF00, 0x80FF00, 0x80FF00)
        .alpha(1, 1, 0)
        .additive(true)
        .life(30, 40)
        .speed(0, 6, -0.1, 0)
        .direction(0, 360, 0, 12)
        .gravity(0, 0),
};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(1).region(-60, 60, -60, 60).shape(1, 0).stream(1, 1),
    PartEmitter(0).region(0, 0, 0, 0).stream(0, 1).aimed(),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .startsAfter(2)
                                     .followsTarget()
                                     .streaming()
                                     .timer(30)
                                     .listCount(2);

}  // namespace obj_effect_syringe_green_glow_detail

GAME_EFFECT_PRESET(obj_effect_syringe_green_glow, obj_effect_syringe_green_glow_detail::kPreset)
GAME_EFFECT_PRESET_ALARM0(obj_effect_syringe_green_glow,
                          obj_effect_syringe_green_glow_detail::kPreset)
GAME_EFFECT_PRESET_USER0(obj_effect_syringe_green_glow,
                         obj_effect_syringe_green_glow_detail::kPreset)

}  // namespace game
