// obj_npc_ending_ghost_pet: an ending ghost drawn from one of six plain pet sprites.
#include "game/villagers/Ghost.h"

namespace game
{

GAME_EVENT(obj_npc_ending_ghost_pet, PreCreate, 0)
{
    event_inherited();
    self["is_sceleton"_v] = false;
}

GAME_EVENT(obj_npc_ending_ghost_pet, Create, 0)
{
    event_inherited();
    self["sprite_index"_v] = choose(655, 412, 142, 231, 277, 42);
}

}  // namespace game
