// obj_Lisa_twister: a turning marker on the path of the scenes' walking character. Lisa meeting
// it walks on in its move_angle from then.
#include "game/core/Game.h"

namespace game
{

GAME_EVENT(obj_Lisa_twister, PreCreate, 0)
{
    event_inherited();
    self["move_angle"_v] = 0;
}

GAME_COLLISION(obj_Lisa_twister, obj_Lisa)
{
    other["move_angle"_v] = self["move_angle"_v];
}

}  // namespace game
