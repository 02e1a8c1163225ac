// obj_npc_fishMonster_attack: the fish monster's bite: 3.2 x 3.2, two steps, 3 damage to the
// player.
#include "game/core/Creatures.h"
#include "game/monsters/Creature.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_npc_fishMonster_attack)

GAME_EVENT(obj_npc_fishMonster_attack, Create, 0)
{
    event_inherited();
    self["image_xscale"_v] = boxes::obj_npc_fishMonster_attack.xscale;
    self["image_yscale"_v] = boxes::obj_npc_fishMonster_attack.yscale;
    creature::ArmHitBox(self, boxes::obj_npc_fishMonster_attack.lasts,
                        boxes::obj_npc_fishMonster_attack.damage, "player");
}

GAME_EVENT(obj_npc_fishMonster_attack, Alarm, 0)
{
    instance_destroy();
}

}  // namespace game
