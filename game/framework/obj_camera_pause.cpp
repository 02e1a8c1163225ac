// obj_camera_pause: a timer that hands the camera back after a pause. From step zoomOutTime of
// its life on it calls its own camera_reset method every step, and at step time_limit it removes
// itself. Whoever creates it gives it camera_reset; without a method there, it only times out.
#include "game/core/Game.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_camera_pause)

GAME_EVENT(obj_camera_pause, Create, 0)
{
    self["timer"_v] = 0;
    self["zoomOutTime"_v] = 90;
    self["time_limit"_v] = 120;
}

GAME_EVENT(obj_camera_pause, Step, 0)
{
    self["timer"_v] += 1;
    if (self["timer"_v] >= self["zoomOutTime"_v] && self["camera_reset"_v].exists())
    {
        const Value reset = self["camera_reset"_v];
        if (is_method(reset))
        {
            call_method(reset);
        }
    }
    if (self["timer"_v] >= self["time_limit"_v])
    {
        instance_destroy();
    }
}

}  // namespace game
