// obj_crime_target: the mark of a villager just hurt, 150 pixels above it, that the cat guard's
// crime eye looks for. It lives 20 steps.
#include "game/core/Game.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_crime_target)

GAME_EVENT(obj_crime_target, Create, 0)
{
    self["image_blend"_v] = 255;
    self["image_xscale"_v] = 1.5;
    self["image_yscale"_v] = 1.5;
    alarm_set(0, 20);
}

GAME_EVENT(obj_crime_target, Alarm, 0)
{
    instance_destroy();
}

}  // namespace game
