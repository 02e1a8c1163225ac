// obj_fleshWall_loop_v: a vertical strand of flesh tied to an instance; it vanishes once that
// instance is gone.
#include "game/world/FleshLoop.h"

namespace game
{

GAME_FLESH_LOOP(obj_fleshWall_loop_v)

}  // namespace game
