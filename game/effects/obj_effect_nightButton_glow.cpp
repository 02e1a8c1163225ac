// obj_effect_nightButton_glow: the glow over a night button that has not been worked: rising
// squares from its centre, sprite motes and tall glints now and then. Its system stays where the
// base made it; the button ends it when it is worked.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_nightButton_glow_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(2)
        .sprite(32, false, false, true)
        .size(0.2, 1, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0xFF80FF, 0xFF8000, 0xA00000)
        .alpha(0.34, 0.39, 0)
        .additive(true)
        .life(34, 6)
        .speed(2, 5, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(0)
        .sprite(616, true, false, false)
        .size(0.2, 0.4, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 1, 0, false)
        .colour(0xFF80FF, 0xFF8000, 0xFF0080)
        .alpha(1, 1, 0)
        .additive(true)
        .life(30, 60)
        .speed(3, 5, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(0)
        .size(4, 12, -0.1, 0)
        .scale(1, 1)
        .orientation(45, 45, 0, 0, false)
        .colour(0xFFFF80, 0xFF8000, 0xFF8000)
        .alpha(0, 1, 0.21)
        .additive(true)
        .life(30, 60)
        .speed(2, 4, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(2).region(-8, 8, -50, 50).stream(2, -6),
    PartEmitter(1).region(-16, 16, -16, 16).stream(1, -24),
    PartEmitter(0).region(0, 0, 0, 0).stream(0, 1),
};
constexpr EffectPreset kPreset =
    EffectPreset().types(kTypes).emitters(kEmitters).streaming().timer(60).listCount(3);

}  // namespace obj_effect_nightButton_glow_detail

GAME_EFFECT_PRESET(obj_effect_nightButton_glow, obj_effect_nightButton_glow_detail::kPreset)

}  // namespace game
