// obj_npc_catBiter_attack: the cat biter's bite, a hit box of 2 damage aimed at the player,
// a tall blade that turns 12 degrees a step about its origin for its 15 steps.
#include "game/core/Creatures.h"
#include "game/monsters/Creature.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_npc_catBiter_attack)

GAME_EVENT(obj_npc_catBiter_attack, Create, 0)
{
    event_inherited();
    self["image_xscale"_v] = boxes::obj_npc_catBiter_attack.xscale;
    self["image_yscale"_v] = boxes::obj_npc_catBiter_attack.yscale;
    creature::ArmHitBox(self, boxes::obj_npc_catBiter_attack.lasts,
                        boxes::obj_npc_catBiter_attack.damage, "player");
}

GAME_EVENT(obj_npc_catBiter_attack, Alarm, 0)
{
    instance_destroy();
}

GAME_EVENT(obj_npc_catBiter_attack, Step, 0)
{
    self["image_angle"_v] += 12;
}

}  // namespace game
