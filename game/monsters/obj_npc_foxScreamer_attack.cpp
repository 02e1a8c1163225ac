// obj_npc_foxScreamer_attack: the hit box of where the fox screamer lands, aimed at the player. It
// stays where it was made and ends after its lifetime unless a victim uses it up first.
#include "game/core/Creatures.h"
#include "game/monsters/Hunter.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_npc_foxScreamer_attack)

GAME_EVENT(obj_npc_foxScreamer_attack, Create, 0)
{
    event_inherited();
    hunter::MakeHitBox(
        self, boxes::obj_npc_foxScreamer_attack.xscale, boxes::obj_npc_foxScreamer_attack.yscale,
        boxes::obj_npc_foxScreamer_attack.lasts, boxes::obj_npc_foxScreamer_attack.damage);
}

GAME_EVENT(obj_npc_foxScreamer_attack, Alarm, 0)
{
    instance_destroy();
}

}  // namespace game
