// obj_protectedFlower_dead: the look of a dead protected flower, with no behaviour of its own.
#include "game/world/Props.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_protectedFlower_dead)

}  // namespace game
