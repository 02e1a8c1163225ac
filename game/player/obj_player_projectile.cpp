// obj_player_projectile: a plain thrown body that moves by momentum and rebounds from walls; its
// creator gives it speed, friction and heading.
#include "game/core/Game.h"
#include "game/framework/sc_customSpeed.h"

namespace game
{

GAME_EVENT(obj_player_projectile, PreCreate, 0)
{
    event_inherited();
}

GAME_EVENT(obj_player_projectile, Create, 0)
{
    customSpeed_create();
}

GAME_EVENT(obj_player_projectile, Step, 0)
{
    customSpeed_update(true);
}

}  // namespace game
