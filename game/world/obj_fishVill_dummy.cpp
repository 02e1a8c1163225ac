// obj_fishVill_dummy: the fish village's straw dummy, a breakable wall of 3 hit points.
#include "game/framework/sc_hp_system.h"
#include "game/world/Props.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_fishVill_dummy)
GAME_PROP_HEALTH_CREATE(obj_fishVill_dummy, 3)

}  // namespace game
