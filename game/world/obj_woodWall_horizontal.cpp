// obj_woodWall_horizontal: a wooden breakable wall of 3 hit points that breaks with the breaking
// sound and a noise trace that monsters hear.
#include "game/framework/sc_hp_system.h"
#include "game/world/Props.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_woodWall_horizontal)
GAME_PROP_HEALTH_CREATE(obj_woodWall_horizontal, 3)
GAME_PROP_BREAKING_DESTROY(obj_woodWall_horizontal)

}  // namespace game
