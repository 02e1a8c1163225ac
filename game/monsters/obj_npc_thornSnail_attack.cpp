// obj_npc_thornSnail_attack: the landing of a thorn snail, a hit box of 1 damage that hurts
// everyone (the player, villagers and monsters) for 3 steps; its maker sizes it. Thorn snails
// themselves take no damage while one meets them.
#include "game/core/Creatures.h"
#include "game/monsters/Creature.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_npc_thornSnail_attack)

GAME_EVENT(obj_npc_thornSnail_attack, Create, 0)
{
    event_inherited();
    creature::ArmHitBox(self, boxes::obj_npc_thornSnail_attack.lasts,
                        boxes::obj_npc_thornSnail_attack.damage, "all");
}

GAME_EVENT(obj_npc_thornSnail_attack, Alarm, 0)
{
    instance_destroy();
}

}  // namespace game
