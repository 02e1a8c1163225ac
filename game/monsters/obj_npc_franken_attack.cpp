// obj_npc_franken_attack: the landing of franken's jump, a wide hit box of 5 damage aimed
// at the player that lives 6 steps.
#include "game/monsters/Creature.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_npc_franken_attack)

GAME_EVENT(obj_npc_franken_attack, Create, 0)
{
    event_inherited();
    self["image_xscale"_v] = 7;
    self["image_yscale"_v] = 4;
    creature::ArmHitBox(self, 6, 5, "player");
}

GAME_EVENT(obj_npc_franken_attack, Alarm, 0)
{
    instance_destroy();
}

}  // namespace game
