// obj_teeth_projectile_hitBox: the hit box that a flying tooth carries, a hit box like every other
// (obj_damage_collision). The tooth gives it its damage and damage_target and keeps it at itself.
#include "game/core/Game.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_teeth_projectile_hitBox)

GAME_EVENT(obj_teeth_projectile_hitBox, Create, 0)
{
    event_inherited();
}

}  // namespace game
