// obj_rabbitHouse_stone: a breakable stone of 3 hit points that breaks into stone debris. It may
// hold a monster (monster_index, set by the room), released where it stood however it is
// removed; broken by damage it also darkens the world by 0.1 and pulses the screen's colour
// fringe.
#include "game/framework/sc_hp_system.h"
#include "game/world/Props.h"

namespace game
{

GAME_EVENT(obj_rabbitHouse_stone, PreCreate, 0)
{
    event_inherited();
    self["monster_index"_v] = noone;
}

GAME_EVENT(obj_rabbitHouse_stone, Create, 0)
{
    event_inherited();
    hp_set(3, 3);
    self["destroy_ef"_v] = obj_effect_stoneBreak;
}

GAME_EVENT(obj_rabbitHouse_stone, Destroy, 0)
{
    event_inherited();
    if (self["monster_index"_v] != Value(noone))
    {
        instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], self["monster_index"_v]);
    }
    if (self["hp"_v] <= Value(0))
    {
        // Without a light manager the room has no darkness to raise.
        if (instance_exists(obj_light_manager).truthy())
        {
            of(obj_light_manager)["target_shadow_alpha"_v] += 0.1;
        }
        instance_create_layer(self["x"_v], self["y"_v], "instances_gui",
                              obj_shader_sceneFringe_creater);
    }
}

}  // namespace game
