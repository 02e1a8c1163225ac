// obj_npc_catGuard_attack: the cat guard's slash, a hit box 2.2 by 4 of 2 damage aimed at the
// player, gone after 5 steps.
#include "game/core/Creatures.h"
#include "game/core/Game.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_npc_catGuard_attack)

GAME_EVENT(obj_npc_catGuard_attack, Create, 0)
{
    event_inherited();
    self["image_xscale"_v] = boxes::obj_npc_catGuard_attack.xscale;
    self["image_yscale"_v] = boxes::obj_npc_catGuard_attack.yscale;
    alarm_set(0, boxes::obj_npc_catGuard_attack.lasts);
    self["damage"_v] = boxes::obj_npc_catGuard_attack.damage;
    self["damage_target"_v] = "player";
    self["ef_instance"_v] = noone;
    self["ef_triger"_v] = false;
}

GAME_EVENT(obj_npc_catGuard_attack, Alarm, 0)
{
    instance_destroy();
}

}  // namespace game
