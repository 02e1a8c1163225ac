// obj_npc_aliceMother_dead_ghost: a ghost of the family drawn from a plain sprite, in red.
#include "game/villagers/Ghost.h"

namespace game
{

GAME_EVENT(obj_npc_aliceMother_dead_ghost, PreCreate, 0)
{
    event_inherited();
    self["is_sceleton"_v] = false;
    self["ghost_color"_v] = Value(int64_t{4283190527});
}

}  // namespace game
