// obj_ending_lamp: defines nothing of its own; it is what its parent type makes it.
#include "game/core/Game.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_ending_lamp)

}  // namespace game
