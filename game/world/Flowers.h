// Flowers: what the key flowers of the world share. A withered or budding flower starts thin and
// tall (0.2 by 5) and eases an eighth of the way to 1 by 1 each step until both scales count as
// 1. A red flower's death pushes the darkness target and bursts: the pluck sound, a noise trace
// and a colour-fringe pulse, then an ordinary burst (a shake and the pick effect) or, when the new
// target is full night, the blood explosion with its sounds, light flash and five rays.
//
// Thread: main thread, from the handlers of the flowers.
#pragma once

#include "game/core/Game.h"

namespace game::flowers
{

// The squash a withered flower starts with.
void StartSquash(Inst self);
// One step of its easing back to 1 by 1.
void EaseSquash(Inst self);

// Adds `amount` to the light manager's darkness target and returns the new target (unclamped);
// 0 without a light manager, whose room has no darkness to push.
Value PushDarkness(double amount);
// The death burst of a red flower whose effects stand `rise` pixels above it, for the new
// darkness target.
void DeathBurst(Inst self, const Value& target, double rise);

}  // namespace game::flowers
