// obj_npc_sawHuman_attack: the saw human's saw for one step. Its maker gives it its sprite,
// size, damage and victims; it keeps the hit box base's own ending, which leaves nothing.
#include "game/monsters/Creature.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_npc_sawHuman_attack)

GAME_EVENT(obj_npc_sawHuman_attack, Create, 0)
{
    event_inherited();
    alarm_set(0, 1);
}

GAME_EVENT(obj_npc_sawHuman_attack, Alarm, 0)
{
    instance_destroy();
}

}  // namespace game
