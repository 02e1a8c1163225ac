// obj_npc_rabbit_monster_attack: the bite of the rabbit monsters, a hit box of 1 damage aimed at
// the player that lives 5 steps.
#include "game/core/Creatures.h"
#include "game/monsters/Hunter.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_npc_rabbit_monster_attack)

GAME_EVENT(obj_npc_rabbit_monster_attack, Create, 0)
{
    event_inherited();
    self["image_alpha"_v] = 0.6;
    hunter::MakeHitBox(self, boxes::obj_npc_rabbit_monster_attack.xscale,
                       boxes::obj_npc_rabbit_monster_attack.yscale,
                       boxes::obj_npc_rabbit_monster_attack.lasts,
                       boxes::obj_npc_rabbit_monster_attack.damage);
}

GAME_EVENT(obj_npc_rabbit_monster_attack, Alarm, 0)
{
    instance_destroy();
}

}  // namespace game
