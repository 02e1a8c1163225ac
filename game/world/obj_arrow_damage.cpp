// obj_arrow_damage: the hit box of a flying arrow, a hit box like every other
// (obj_damage_collision) under the arrow's sprite. The arrow gives it its damage and damage_target
// and keeps it at itself.
#include "game/core/Game.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_arrow_damage)

GAME_EVENT(obj_arrow_damage, Create, 0)
{
    event_inherited();
}

}  // namespace game
