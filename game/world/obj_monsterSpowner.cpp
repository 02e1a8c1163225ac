// obj_monsterSpowner: a closed monster spawner. In the first step that finds the room's
// blood-flower count exactly at its activate_flowerNumb it releases its monster (monster_obj, a
// fox biter unless the room says otherwise) at its place and leaves an opened spawner there. A
// count that passes its number between two steps leaves it closed.
#include "game/world/Props.h"

namespace game
{

GAME_EVENT(obj_monsterSpowner, PreCreate, 0)
{
    event_inherited();
    self["activate_flowerNumb"_v] = 1;
    self["monster_obj"_v] = obj_npc_foxBiter;
}

GAME_EVENT(obj_monsterSpowner, Create, 0)
{
    event_inherited();
    skeleton_animation_set("idle");
    self["is_activated"_v] = false;
}

GAME_EVENT(obj_monsterSpowner, Step, 0)
{
    if (self["activate_flowerNumb"_v] == global["bloodFlower"_v] &&
        self["is_activated"_v] == Value(false))
    {
        instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], self["monster_obj"_v]);
        instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_monsterSpowner_dead);
        instance_destroy();
        self["is_activated"_v] = true;
    }
}

}  // namespace game
