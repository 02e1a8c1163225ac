// obj_npc_fleshMonster_attack: the landing of a flesh monster, a hit box of 1 damage aimed
// at the player that lives 6 steps; its maker sizes it.
#include "game/core/Creatures.h"
#include "game/monsters/Creature.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_npc_fleshMonster_attack)

GAME_EVENT(obj_npc_fleshMonster_attack, Create, 0)
{
    event_inherited();
    creature::ArmHitBox(self, boxes::obj_npc_fleshMonster_attack.lasts,
                        boxes::obj_npc_fleshMonster_attack.damage, "player");
}

GAME_EVENT(obj_npc_fleshMonster_attack, Alarm, 0)
{
    instance_destroy();
}

}  // namespace game
