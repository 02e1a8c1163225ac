// obj_npc_deadHuman_5: one of the seven looks of a human corpse; its behaviour is its parent's.
#include "game/core/Game.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_npc_deadHuman_5)

}  // namespace game
