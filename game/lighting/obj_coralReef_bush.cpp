// obj_coralReef_bush: hiding cover that looks the same by night as by day: its night sprite is its
// own.
#include "game/core/Game.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_coralReef_bush)

GAME_EVENT(obj_coralReef_bush, Create, 0)
{
    event_inherited();
    self["night_sprite"_v] = self["sprite_index"_v];
}

}  // namespace game
