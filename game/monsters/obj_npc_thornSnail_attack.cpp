// obj_npc_thornSnail_attack: the landing of a thorn snail, a hit box of 1 damage that hurts
// everyone (the player, villagers and monsters) for 3 steps; its maker sizes it. Thorn snails
// themselves take no damage while one meets them.
#include "game/monsters/Creature.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_npc_thornSnail_attack)

GAME_EVENT(obj_npc_thornSnail_attack, Create, 0)
{
    event_inherited();
    creature::ArmHitBox(self, 3, 1, "all");
}

GAME_EVENT(obj_npc_thornSnail_attack, Alarm, 0)
{
    instance_destroy();
}

}  // namespace game
