// obj_npc_waterMouth_attack: the water mouth's bite: 3 x 4, twenty steps, 1 damage to the player.
#include "game/monsters/Creature.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_npc_waterMouth_attack)

GAME_EVENT(obj_npc_waterMouth_attack, Create, 0)
{
    event_inherited();
    self["image_xscale"_v] = 3;
    self["image_yscale"_v] = 4;
    creature::ArmHitBox(self, 20, 1, "player");
}

GAME_EVENT(obj_npc_waterMouth_attack, Alarm, 0)
{
    instance_destroy();
}

}  // namespace game
