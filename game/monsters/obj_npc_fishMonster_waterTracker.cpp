// obj_npc_fishMonster_waterTracker: the mark a wading player leaves on the water at night, which
// the water monsters hear. It stays where it was made, spreads sideways, fades and is gone after
// 20 steps, showing one of the first five frames of its sprite.
#include "game/core/Game.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_npc_fishMonster_waterTracker)

GAME_EVENT(obj_npc_fishMonster_waterTracker, Create, 0)
{
    alarm_set(0, 20);
    self["image_xscale"_v] = 1;
    self["image_yscale"_v] = 0.5;
    self["image_index"_v] = irandom_range(0, 4);
}

GAME_EVENT(obj_npc_fishMonster_waterTracker, Step, 0)
{
    self["image_xscale"_v] += 0.04;
    self["image_yscale"_v] += 0.02;
    self["image_alpha"_v] -= 0.05;
    self["image_speed"_v] = 0;
}

GAME_EVENT(obj_npc_fishMonster_waterTracker, Alarm, 0)
{
    instance_destroy();
}

}  // namespace game
