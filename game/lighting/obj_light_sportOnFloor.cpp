// obj_light_sportOnFloor: a light with no behaviour of its own, drawn as its sprite into the
// darkness.
#include "game/core/Game.h"

namespace game
{

GAME_EVENT(obj_light_sportOnFloor, PreCreate, 0)
{
    event_inherited();
}

}  // namespace game
