// obj_effect_bloodSteps_bubble: drops thrown up at a step in blood that fall back, from a small
// square and from an ellipse around the instance, drawn on the instance's own layer.
#include "game/effects/obj_effect_in_water.h"

namespace game
{

namespace obj_effect_bloodSteps_bubble_detail
{

namespace water = obj_effect_in_water_detail;

// The wading splash's drops in the blood splash's colours, thrown faster.
constexpr PartType kTypes[] = {
    water::kTypes[0].colour(0x000040, 0x0000B9, 0x000040).speed(12, 19, 0, 0),
    water::kTypes[1].colour(0x000040, 0x000080, 0x000040).speed(7, 9, 0, 0),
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
