// obj_npc_rabbit_ghost: a ghost of the family in the rabbits' third skin.
#include "game/villagers/Ghost.h"

namespace game
{

GAME_EVENT(obj_npc_rabbit_ghost, Create, 0)
{
    event_inherited();
    skeleton_skin_set("skin_default_3");
}

}  // namespace game
