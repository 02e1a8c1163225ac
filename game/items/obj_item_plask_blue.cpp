// obj_item_plask_blue: a plain lying item; everything it does is the item base's, under its own
// name.
#include "game/core/Game.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_item_plask_blue)

}  // namespace game
