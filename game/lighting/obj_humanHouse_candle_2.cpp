// obj_humanHouse_candle_2: defines nothing of its own; it is what its parent type makes it.
#include "game/core/Game.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_humanHouse_candle_2)

}  // namespace game
