// obj_light_sportOnFloor: a light with no behaviour of its own, drawn as its sprite into the
// darkness.
#include "game/core/Game.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_light_sportOnFloor)

}  // namespace game
