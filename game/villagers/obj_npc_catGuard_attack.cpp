// obj_npc_catGuard_attack: the cat guard's slash, a hit box 2.2 by 4 of 2 damage aimed at the
// player, gone after 5 steps.
#include "game/core/Game.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_npc_catGuard_attack)

GAME_EVENT(obj_npc_catGuard_attack, Create, 0)
{
    event_inherited();
    self["image_xscale"_v] = 2.2;
    self["image_yscale"_v] = 4;
    alarm_set(0, 5);
    self["damage"_v] = 2;
    self["damage_target"_v] = "player";
    self["ef_instance"_v] = noone;
    self["ef_triger"_v] = false;
}

GAME_EVENT(obj_npc_catGuard_attack, Alarm, 0)
{
    instance_destroy();
}

}  // namespace game
