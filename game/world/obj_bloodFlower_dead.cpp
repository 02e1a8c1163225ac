// obj_bloodFlower_dead: the withered blood flower a pluck leaves; it squashes in once and stays.
#include "game/world/Flowers.h"
#include "game/world/Props.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_bloodFlower_dead)

GAME_EVENT(obj_bloodFlower_dead, Create, 0)
{
    event_inherited();
    flowers::StartSquash(self);
}

GAME_EVENT(obj_bloodFlower_dead, Step, 0)
{
    flowers::EaseSquash(self);
}

}  // namespace game
