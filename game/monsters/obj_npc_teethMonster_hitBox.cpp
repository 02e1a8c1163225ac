// obj_npc_teethMonster_hitBox: the blast of an exploding teeth monster, a hit box of 1 damage
// aimed at the player that lives 5 steps.
#include "game/core/Creatures.h"
#include "game/monsters/Creature.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_npc_teethMonster_hitBox)

GAME_EVENT(obj_npc_teethMonster_hitBox, Create, 0)
{
    event_inherited();
    self["image_xscale"_v] = boxes::obj_npc_teethMonster_hitBox.xscale;
    self["image_yscale"_v] = boxes::obj_npc_teethMonster_hitBox.yscale;
    creature::ArmHitBox(self, boxes::obj_npc_teethMonster_hitBox.lasts,
                        boxes::obj_npc_teethMonster_hitBox.damage, "player");
}

GAME_EVENT(obj_npc_teethMonster_hitBox, Alarm, 0)
{
    instance_destroy();
}

}  // namespace game
