// obj_npc_franken_attack: the landing of franken's jump, a wide hit box of 5 damage aimed
// at the player that lives 6 steps.
#include "game/core/Creatures.h"
#include "game/monsters/Creature.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_npc_franken_attack)

GAME_EVENT(obj_npc_franken_attack, Create, 0)
{
    event_inherited();
    self["image_xscale"_v] = boxes::obj_npc_franken_attack.xscale;
    self["image_yscale"_v] = boxes::obj_npc_franken_attack.yscale;
    creature::ArmHitBox(self, boxes::obj_npc_franken_attack.lasts,
                        boxes::obj_npc_franken_attack.damage, "player");
}

GAME_EVENT(obj_npc_franken_attack, Alarm, 0)
{
    instance_destroy();
}

}  // namespace game
