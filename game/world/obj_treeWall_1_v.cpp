// obj_treeWall_1_v: a breakable wall of tree trunks, 6 hit points.
#include "game/framework/sc_hp_system.h"
#include "game/world/Props.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_treeWall_1_v)
GAME_PROP_HEALTH_CREATE(obj_treeWall_1_v, 6)

}  // namespace game
