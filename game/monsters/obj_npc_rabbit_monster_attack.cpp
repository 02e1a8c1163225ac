// obj_npc_rabbit_monster_attack: the bite of the rabbit monsters, a hit box of 1 damage aimed at
// the player that lives 5 steps.
#include "game/monsters/Hunter.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_npc_rabbit_monster_attack)

GAME_EVENT(obj_npc_rabbit_monster_attack, Create, 0)
{
    event_inherited();
    self["image_alpha"_v] = 0.6;
    hunter::MakeHitBox(self, 2.2, 2.6, 5, 1);
}

GAME_EVENT(obj_npc_rabbit_monster_attack, Alarm, 0)
{
    instance_destroy();
}

}  // namespace game
