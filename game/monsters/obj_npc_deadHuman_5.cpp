// obj_npc_deadHuman_5: one of the seven looks of a human corpse; its behaviour is its parent's.
#include "game/core/Game.h"

namespace game
{

GAME_EVENT(obj_npc_deadHuman_5, PreCreate, 0)
{
    event_inherited();
}

}  // namespace game
