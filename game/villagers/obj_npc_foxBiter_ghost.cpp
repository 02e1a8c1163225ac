// obj_npc_foxBiter_ghost: a ghost of the family caught in its chase.
#include "game/villagers/Ghost.h"

namespace game
{

GAME_EVENT(obj_npc_foxBiter_ghost, PreCreate, 0)
{
    event_inherited();
    self["anim_id"_v] = "run_chase";
}

}  // namespace game
