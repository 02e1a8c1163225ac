// obj_fleshWall_loop_h_2: a horizontal strand of flesh tied to an instance; it vanishes once that
// instance is gone.
#include "game/world/FleshLoop.h"

namespace game
{

GAME_FLESH_LOOP(obj_fleshWall_loop_h_2)

}  // namespace game
