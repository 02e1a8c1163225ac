// obj_npc_ending_ghost_rabbit: an ending ghost in one of the rabbits' three skins.
#include "game/villagers/Ghost.h"

namespace game
{

GAME_EVENT(obj_npc_ending_ghost_rabbit, Create, 0)
{
    event_inherited();
    skeleton_skin_set(choose("skin_default_1", "skin_default_2", "skin_default_3"));
}

}  // namespace game
