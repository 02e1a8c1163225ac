// obj_humanHouse_candle_3: the candle with its light and flame 60 px above its origin.
#include "game/core/Game.h"

namespace game
{

GAME_EVENT(obj_humanHouse_candle_3, PreCreate, 0)
{
    event_inherited();
    self["light_y"_v] = -60;
}

}  // namespace game
