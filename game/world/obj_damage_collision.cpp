// obj_damage_collision: the hit box. Attackers, weapons, projectiles and traps create it (or a
// type derived from it), then set its sprite (the mask), position, scale, damage, damage_target
// and, where wanted, the effect fields; victims find it with damage_update, and the first victim
// hurt destroys it. Destroying it with ef_triger true leaves ef_instance at its position on its
// layer.
#include "game/core/Game.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_damage_collision)

GAME_EVENT(obj_damage_collision, Create, 0)
{
    self["damage"_v] = 0;
    self["damage_target"_v] = "noone";
    self["ef_instance"_v] = noone;
    self["ef_triger"_v] = false;
    self["ef_id"_v] = noone;
}

GAME_EVENT(obj_damage_collision, Destroy, 0)
{
    if (self["ef_instance"_v] != Value(noone) && self["ef_triger"_v] == Value(true))
    {
        self["ef_id"_v] =
            instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], self["ef_instance"_v]);
    }
}

}  // namespace game
