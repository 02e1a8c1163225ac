// obj_effect_caldle_glow: the glow of a candle flame: a blue-to-red sphere and rising sprites that
// leave short flares. It streams in place until its candle asks it to end; its system stays where
// the base made it.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_caldle_glow_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(7)
        .size(1, 1, -0.03, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFF0000, 0xFF0080, 0x0000FF)
        .alpha(0.13, 0.38, 0)
        .additive(true)
        .life(15, 26)
        .speed(1, 5, 0, 0)
        .direction(90, 90, 0, 3)
        .gravity(0, 0),
    PartType(1)
        .shape(0)
        .sprite(155, true, false, false)
        .size(0.4, 0.6, -0.01, 0)
        .scale(1, 1)
        .orientation(0, 360, 2, 4, false)
        .colour(0xFF0000, 0x0000FF, 0x0000FF)
        .alpha(1, 1, 0)
        .additive(true)
        .life(36, 60)
        .speed(5, 9, -0.05, 1)
        .direction(90, 90, 0, 12)
        .gravity(0, 0),
    PartType(2)
        .shape(8)
        .size(0.5, 1.5, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x8000FF, 0xFF0000, 0x0000FF)
        .alpha(0.23, 0.23, 0)
        .additive(true)
        .life(3, 6)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
constexpr PartLink kLinks[] = {
    {PartLinkKind::Step, 1, 1, 2},
};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(1).region(-15, 15, -15, 15).stream(1, -22),
    PartEmitter(0).region(-8, 8, -8, 8).stream(0, -1),
};
constexpr EffectPreset kPreset =
    EffectPreset().types(kTypes).links(kLinks).emitters(kEmitters).streaming().timer(86).listCount(
        3);

}  // namespace obj_effect_caldle_glow_detail

GAME_EFFECT_PRESET(obj_effect_caldle_glow, obj_effect_caldle_glow_detail::kPreset)

// Its User event 0 does nothing: the glow never moves.
GAME_EVENT(obj_effect_caldle_glow, Other, 10)
{}

}  // namespace game
