// dummyActivate: a plain switchable target that shows its `activate` by its colour, white while
// off and red while on.
#include "game/core/Game.h"

namespace game
{

GAME_EVENT(dummyActivate, PreCreate, 0)
{
    event_inherited();
}

GAME_EVENT(dummyActivate, Create, 0)
{
    self["activate"_v] = false;
}

GAME_EVENT(dummyActivate, Step, 0)
{
    self["image_blend"_v] = self["activate"_v] == Value(false) ? 16777215 : 255;
}

}  // namespace game
