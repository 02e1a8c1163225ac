// obj_npc_teethMonster_hitBox: the blast of an exploding teeth monster, a hit box of 1 damage
// aimed at the player that lives 5 steps.
#include "game/monsters/Creature.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_npc_teethMonster_hitBox)

GAME_EVENT(obj_npc_teethMonster_hitBox, Create, 0)
{
    event_inherited();
    self["image_xscale"_v] = 2;
    self["image_yscale"_v] = 2;
    creature::ArmHitBox(self, 5, 1, "player");
}

GAME_EVENT(obj_npc_teethMonster_hitBox, Alarm, 0)
{
    instance_destroy();
}

}  // namespace game
