// The turning lights that deaths and broken urns leave: each turns counter-clockwise and fades
// from alpha 1 by a fixed amount a step, and ends once its alpha counts as 0.
#pragma once

#include "game/core/Game.h"

namespace game::turning_light
{

struct Turning
{
    double xscale, yscale;
    double turnLow, turnHigh;  // degrees a step, a whole number drawn anew (equal: fixed)
    double fade;               // alpha a step
};

void Create(Inst self, const Turning& t);
void Step(Inst self, const Turning& t);

}  // namespace game::turning_light
