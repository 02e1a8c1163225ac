// HeartLight: the red light a heart and its dead heart keep 300 pixels above themselves, shining
// while their activate flag is on; the dead heart's is a fifth larger.
//
// Thread: main thread, from the hearts' Create.
#pragma once

#include "game/core/Game.h"

namespace game::heart_light
{

// A new obj_light_preset at (x, y - 300) on "Instances_light", triggered by self, at scale.
Value Make(Inst self, double scale);

}  // namespace game::heart_light
