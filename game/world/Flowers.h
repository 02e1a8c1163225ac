// Flowers: what the key flowers of the world share. A withered or budding flower starts thin and
// tall (0.2 by 5) and eases an eighth of the way to 1 by 1 each step until both scales count as
// 1.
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

}  // namespace game::flowers
