// dummyActivate: a plain target of the activation link. Switches write its `activate`; it shows
// the state by its colour, white while off and red while on.
#include "game/core/Game.h"

namespace game
{

namespace dummy_activate_detail
{

constexpr double kOffColour = 16777215;  // white
constexpr double kOnColour = 255;        // red, as 0xBBGGRR

}  // namespace dummy_activate_detail

GAME_INHERITED_PRECREATE(dummyActivate)

GAME_EVENT(dummyActivate, Create, 0)
{
    self["activate"_v] = false;
}

GAME_EVENT(dummyActivate, Step, 0)
{
    using namespace dummy_activate_detail;
    self["image_blend"_v] =
        Value(self["activate"_v].get() == Value(false) ? kOffColour : kOnColour);
}

}  // namespace game
