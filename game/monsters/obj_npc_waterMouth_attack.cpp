// obj_npc_waterMouth_attack: the water mouth's bite: 3 x 4, twenty steps, 1 damage to the player.
#include "game/core/Creatures.h"
#include "game/monsters/Creature.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_npc_waterMouth_attack)

GAME_EVENT(obj_npc_waterMouth_attack, Create, 0)
{
    event_inherited();
    self["image_xscale"_v] = boxes::obj_npc_waterMouth_attack.xscale;
    self["image_yscale"_v] = boxes::obj_npc_waterMouth_attack.yscale;
    creature::ArmHitBox(self, boxes::obj_npc_waterMouth_attack.lasts,
                        boxes::obj_npc_waterMouth_attack.damage, "player");
}

GAME_EVENT(obj_npc_waterMouth_attack, Alarm, 0)
{
    instance_destroy();
}

}  // namespace game
