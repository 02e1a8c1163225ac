// obj_humanHouse_lamp_1: defines nothing of its own; it is what its parent type makes it.
#include "game/core/Game.h"

namespace game
{

GAME_EVENT(obj_humanHouse_lamp_1, PreCreate, 0)
{
    event_inherited();
}

}  // namespace game
