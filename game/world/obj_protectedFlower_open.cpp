// obj_protectedFlower_open: the look of an open protected flower, with no behaviour of its own.
#include "game/world/Props.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_protectedFlower_open)

}  // namespace game
