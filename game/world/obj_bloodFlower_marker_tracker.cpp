// obj_bloodFlower_marker_tracker: a place on the compass. Blood flowers, hearts and protected
// flowers keep one at their position and destroy it with themselves.
#include "game/world/Props.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_bloodFlower_marker_tracker)

}  // namespace game
