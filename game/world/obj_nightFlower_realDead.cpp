// obj_nightFlower_realDead: the withered night flower a pick leaves; it squashes in once and
// stays.
#include "game/world/Flowers.h"
#include "game/world/Props.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_nightFlower_realDead)

GAME_EVENT(obj_nightFlower_realDead, Create, 0)
{
    event_inherited();
    flowers::StartSquash(self);
}

GAME_EVENT(obj_nightFlower_realDead, Step, 0)
{
    flowers::EaseSquash(self);
}

}  // namespace game
