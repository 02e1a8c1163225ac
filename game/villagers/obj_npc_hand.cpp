// obj_npc_hand: the reach marker that three monsters carry 50 pixels ahead of themselves; doors
// open for it. It has no behaviour of its own.
#include "game/core/Game.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_npc_hand)

}  // namespace game
