// obj_item_syringe_empty: a plain lying item; everything it does is the item base's, under its own
// name.
#include "game/core/Game.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_item_syringe_empty)

}  // namespace game
