// obj_grass_3: hiding-cover grass whose night look (taken by its base at full night) is sprite
// 398.
#include "game/core/Game.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_grass_3)

GAME_EVENT(obj_grass_3, Create, 0)
{
    event_inherited();
    self["night_sprite"_v] = 398;
}

}  // namespace game
