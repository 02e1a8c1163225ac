// obj_npc_waterMouth_creater: the day placeholder of a water mouth, which the rooms place. At full
// night it turns into a water mouth on its spot, unless the room marks it (difficulty_destroy) and
// the difficulty is "veryVery_easy".
#include "game/core/Game.h"
#include "game/lighting/lighting_shared.h"

namespace game
{

GAME_EVENT(obj_npc_waterMouth_creater, PreCreate, 0)
{
    event_inherited();
    self["difficulty_destroy"_v] = false;
}

GAME_EVENT(obj_npc_waterMouth_creater, Step, 0)
{
    if (!lighting_shared::FullNight())
    {
        return;
    }
    if (global["difficulty"_v] == Value("veryVery_easy") &&
        self["difficulty_destroy"_v] != Value(false))
    {
        return;
    }
    instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_npc_waterMouth);
    instance_destroy();
}

}  // namespace game
