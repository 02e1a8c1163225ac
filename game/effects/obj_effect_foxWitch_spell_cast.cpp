// obj_effect_foxWitch_spell_cast: the stream that rides on the fox witch's spell: flares round an
// upright ellipse, rising circles and a swelling sprite at the spot, and high above it thin
// streaks and small flares shooting up, pink turning red. The spell writes the preset's x and y
// every step and its User event 0 places the regions there again; the spell ends it.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_foxWitch_spell_cast_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(8)
        .size(1, 1, -0.05, 0.1)
        .scale(1.5, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFF80FF, 0xFF80FF, 0x0000FF)
        .alpha(1, 0.34, 0)
        .additive(true)
        .life(16, 36)
        .speed(0, 0, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(8)
        .size(0.2, 0.4, 0, 0.4)
        .scale(0.4, 10)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFF80FF, 0x0000FF, 0xFF80FF)
        .alpha(1, 0.66, 1)
        .additive(true)
        .life(1, 12)
        .speed(15, 15, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(5)
        .size(0.6, 0.7, -0.02, 0)
        .scale(1.3, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFF80FF, 0xFFFFFF, 0x0000FF)
        .alpha(1, 0.78, 0.6)
        .additive(true)
        .life(12, 32)
        .speed(16, 16, -0.1, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(8)
        .size(0.2, 1, 0, 0)
        .scale(0.4, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFF80FF, 0xFF80FF, 0x0000FF)
        .alpha(1, 0.66, 0)
        .additive(true)
        .life(5, 12)
        .speed(4, 5, -1, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(4)
        .shape(0)
        .sprite(102, true, false, false)
        .size(0, 0, 0.2, 0)
        .scale(1, 0.7)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFF80FF, 0xFF80FF, 0x0000FF)
        .alpha(0.79, 0.26, 0)
        .additive(true)
        .life(9, 9)
        .speed(0, 0, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(4).region(0, 0, 0, 0).stream(4, 1),
    PartEmitter(3).region(-3, -1, -438, -138).stream(3, 3),
    PartEmitter(2).region(0, 0, 0, 0).shape(1, 0).stream(2, 1),
    PartEmitter(1).region(-2, 0, -906, -106).stream(1, 1),
    PartEmitter(0).region(-20, 20, -40, 40).shape(1, 2).stream(0, 1),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .followsAnchor()
                                     .streaming()
                                     .timer(36)
                                     .listCount(5);

}  // namespace obj_effect_foxWitch_spell_cast_detail

GAME_EFFECT_PRESET(obj_effect_foxWitch_spell_cast, obj_effect_foxWitch_spell_cast_detail::kPreset)
GAME_EFFECT_PRESET_USER0(obj_effect_foxWitch_spell_cast,
                         obj_effect_foxWitch_spell_cast_detail::kPreset)

}  // namespace game
