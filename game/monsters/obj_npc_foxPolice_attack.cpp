// obj_npc_foxPolice_attack: the hit box of the fox police's slash, 90 pixels above the police,
// aimed at the player. It stays where it was made and ends after its lifetime unless a victim uses
// it up first.
#include "game/core/Creatures.h"
#include "game/monsters/Hunter.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_npc_foxPolice_attack)

GAME_EVENT(obj_npc_foxPolice_attack, Create, 0)
{
    event_inherited();
    hunter::MakeHitBox(
        self, boxes::obj_npc_foxPolice_attack.xscale, boxes::obj_npc_foxPolice_attack.yscale,
        boxes::obj_npc_foxPolice_attack.lasts, boxes::obj_npc_foxPolice_attack.damage);
}

GAME_EVENT(obj_npc_foxPolice_attack, Alarm, 0)
{
    instance_destroy();
}

}  // namespace game
