// obj_seaWeed_bush: hiding cover that looks the same by night as by day: its night sprite is its
// own.
#include "game/core/Game.h"

namespace game
{

GAME_EVENT(obj_seaWeed_bush, PreCreate, 0)
{
    event_inherited();
}

GAME_EVENT(obj_seaWeed_bush, Create, 0)
{
    event_inherited();
    self["night_sprite"_v] = self["sprite_index"_v];
}

}  // namespace game
