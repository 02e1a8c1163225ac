// obj_effect_arrow_glow: the glowing trail behind a flying arrow (its target_id): it streams from
// its second step at the arrow, turned to the arrow's angle, and ends when the arrow is gone. Its
// system stays where the base made it.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_arrow_glow_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(0)
        .sprite(229, true, false, false)
        .size(1, 1, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x0000FF, 0xC080FF, 0xFF8000)
        .alpha(0.48, 0.19, 0)
        .additive(false)
        .life(15, 15)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(0)
        .sprite(229, true, false, false)
        .size(1, 1, -0.01, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x0000FF, 0xFF0000, 0xFF0000)
        .alpha(1, 1, 0)
        .additive(true)
        .life(30, 0)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(1).region(0, 0, 0, 0).stream(1, 1).aimed(),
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

}  // namespace obj_effect_arrow_glow_detail

GAME_EFFECT_PRESET(obj_effect_arrow_glow, obj_effect_arrow_glow_detail::kPreset)
GAME_EFFECT_PRESET_ALARM0(obj_effect_arrow_glow, obj_effect_arrow_glow_detail::kPreset)
GAME_EFFECT_PRESET_USER0(obj_effect_arrow_glow, obj_effect_arrow_glow_detail::kPreset)

}  // namespace game
