// obj_effect_bloodSteps_bubble: drops thrown up at a step in blood that fall back, from a small
// square and from an ellipse around the instance, drawn on the instance's own layer.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_bloodSteps_bubble_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(0)
        .sprite(373, true, false, false)
        .size(0.4, 0.8, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0x000040, 0x0000B9, 0x000040)
        .alpha(0.41, 0.59, 0)
        .additive(false)
        .life(30, 40)
        .speed(12, 19, 0, 0)
        .direction(70, 110, 0, 0)
        .gravity(0.7, 270),
    PartType(1)
        .shape(7)
        .sprite(591, true, false, false)
        .size(0.2, 1, 0.04, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0x000040, 0x000080, 0x000040)
        .alpha(1, 0.59, 0)
        .additive(false)
        .life(30, 40)
        .speed(7, 9, 0, 0)
        .direction(70, 110, 0, 0)
        .gravity(0.3, 270),
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(1).region(-50, 50, -30, 30).shape(1, 0).burst(1, 10),
    PartEmitter(0).region(-8, 8, -8, 8).burst(0, 15),
};
constexpr EffectPreset kPreset =
    EffectPreset().ownLayer().types(kTypes).emitters(kEmitters).timer(40).listCount(2);

}  // namespace obj_effect_bloodSteps_bubble_detail

GAME_EFFECT_PRESET(obj_effect_bloodSteps_bubble, obj_effect_bloodSteps_bubble_detail::kPreset)

}  // namespace game
