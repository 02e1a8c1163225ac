// obj_npc_petHuman_naked_1_ghost: a ghost of the family drawn from a plain sprite.
#include "game/villagers/Ghost.h"

namespace game
{

GAME_EVENT(obj_npc_petHuman_naked_1_ghost, PreCreate, 0)
{
    event_inherited();
    self["is_sceleton"_v] = false;
}

}  // namespace game
