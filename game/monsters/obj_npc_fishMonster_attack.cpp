// obj_npc_fishMonster_attack: the fish monster's bite: 3.2 x 3.2, two steps, 3 damage to the
// player.
#include "game/monsters/Creature.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_npc_fishMonster_attack)

GAME_EVENT(obj_npc_fishMonster_attack, Create, 0)
{
    event_inherited();
    self["image_xscale"_v] = 3.2;
    self["image_yscale"_v] = 3.2;
    creature::ArmHitBox(self, 2, 3, "player");
}

GAME_EVENT(obj_npc_fishMonster_attack, Alarm, 0)
{
    instance_destroy();
}

}  // namespace game
