// The house lights: lights whose owner (a candle, a chair lamp) writes target_alpha and
// alpha_wiggle_range at every step. Each eases now_alpha a quarter of the way a step towards
// target_alpha and, while the target is above 0, adds a flicker offset that then fades with the
// same easing and clamps to 0..1; now_alpha is its image_alpha. Each owns a standard glow at 0.27
// of its alpha. The two types differ only in the flicker: light_1 jolts rarely (the flicker
// script), light_2 takes a fresh offset within the range at every step.
//
// The owners' shared decision, lit or dark, is here too.
#pragma once

#include "game/core/Game.h"

namespace game::house_light
{

void Create(Inst self);
// One step with the flicker offset of this step.
void Step(Inst self, const Value& wiggle);

// How a house prop drives its lights this step.
enum class Drive
{
    Lit,
    Dark,
    Frozen,  // its source is gone: nothing is written
};
Drive Decide(Inst prop);

}  // namespace game::house_light
