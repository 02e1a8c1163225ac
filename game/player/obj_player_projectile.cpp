// obj_player_projectile: a plain thrown body that moves by momentum and rebounds from walls; its
// creator gives it speed, friction and heading.
#include "game/core/Game.h"
#include "game/framework/sc_customSpeed.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_player_projectile)

GAME_EVENT(obj_player_projectile, Create, 0)
{
    customSpeed_create();
}

GAME_EVENT(obj_player_projectile, Step, 0)
{
    customSpeed_update(true);
}

}  // namespace game
