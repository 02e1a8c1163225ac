// obj_npc_rabbitWalker_light: a creature's body light. Its owner (target_id) places it and sets
// the scale and alpha it eases to by an eighth a step; it ends once its owner is gone.
#include "game/core/Game.h"

namespace game
{

GAME_EVENT(obj_npc_rabbitWalker_light, PreCreate, 0)
{
    event_inherited();
}

GAME_EVENT(obj_npc_rabbitWalker_light, Create, 0)
{
    self["target_id"_v] = noone;
    self["light_scale"_v] = 1;
    self["target_scale"_v] = 1;
    self["target_alpha"_v] = 0.5;
}

GAME_EVENT(obj_npc_rabbitWalker_light, Step, 0)
{
    const Value target = self["target_id"_v];
    if (target == Value(noone))
    {
        return;
    }
    if (!instance_exists(target).truthy())
    {
        instance_destroy();
        return;
    }
    self["light_scale"_v] += (self["target_scale"_v] - self["light_scale"_v]) / Value(8);
    self["image_alpha"_v] += (self["target_alpha"_v] - self["image_alpha"_v]) / Value(8);
    self["image_xscale"_v] = self["light_scale"_v];
    self["image_yscale"_v] = self["light_scale"_v];
}

}  // namespace game
