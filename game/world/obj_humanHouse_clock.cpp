// obj_humanHouse_clock: a wall clock, breakable furniture whose hand turns time_add degrees a
// drawn frame (clockwise for a positive rate), always within one turn.
#include "game/world/Props.h"

namespace game
{

GAME_EVENT(obj_humanHouse_clock, PreCreate, 0)
{
    event_inherited();
    self["time_add"_v] = 6;
}

GAME_EVENT(obj_humanHouse_clock, Create, 0)
{
    event_inherited();
    self["time"_v] = 0;
}

GAME_EVENT(obj_humanHouse_clock, Draw, 0)
{
    event_inherited();
    self["time"_v] -= self["time_add"_v];
    if (self["time_add"_v] >= Value(0) && self["time"_v] <= Value(0))
    {
        self["time"_v] = 360;
    }
    if (self["time_add"_v] < Value(0) && self["time"_v] >= Value(360))
    {
        self["time"_v] = 0;
    }
    draw_sprite_ext(115, 0, self["x"_v], self["y"_v] - Value(171), 1, 1, self["time"_v],
                    floor(self["image_blend"_v]), 1);
}

}  // namespace game
