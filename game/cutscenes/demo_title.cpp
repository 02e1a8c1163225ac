// demo_title: the title screen's "press any key". While any key is down it sends the game to its
// target_room (room 7 unless its room gives another).
#include "game/core/Game.h"

namespace game
{

namespace demo_title_detail
{

constexpr double kAnyKey = 1;
constexpr double kDefaultRoom = 7;

}  // namespace demo_title_detail

GAME_EVENT(demo_title, PreCreate, 0)
{
    event_inherited();
    self["target_room"_v] = demo_title_detail::kDefaultRoom;
}

GAME_EVENT(demo_title, Step, 0)
{
    if (keyboard_check(demo_title_detail::kAnyKey).truthy())
    {
        room_goto(self["target_room"_v]);
    }
}

}  // namespace game
