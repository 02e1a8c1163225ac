// obj_npc_petHuman_parent: the pet humans, one-hit figures that every hit box hurts. A killed one
// bleeds, darkens the world a tenth toward night, pulses the screen fringe and leaves its
// return_item (pet food unless the room says otherwise); one caught alive in a bucket leaves
// nothing.
#include "game/core/Creatures.h"
#include "game/framework/sc_hp_system.h"
#include "game/villagers/HumanVillager.h"

namespace game
{

GAME_EVENT(obj_npc_petHuman_parent, PreCreate, 0)
{
    event_inherited();
    self["return_item"_v] = obj_item_petFood;
}

GAME_EVENT(obj_npc_petHuman_parent, Create, 0)
{
    event_inherited();
    human_villager::StandingCreate(self, stats::obj_npc_petHuman_parent.hp, 0.04);
}

GAME_EVENT(obj_npc_petHuman_parent, Step, 0)
{
    damage_update(self["bbox_left"_v], self["bbox_top"_v], self["bbox_right"_v],
                  self["bbox_bottom"_v], "all");
    if (self["hitFlash_alpha"_v].get() == Value(1))
    {
        instance_create_layer(self["x"_v], self["y"_v] - Value(150), self["layer"_v],
                              obj_effect_npcBleed);
    }
    if (self["hp"_v].get() <= Value(0))
    {
        instance_destroy();
    }
}

GAME_EVENT(obj_npc_petHuman_parent, Draw, 0)
{
    human_villager::StandingDraw(self);
}

GAME_EVENT(obj_npc_petHuman_parent, Destroy, 0)
{
    if (!(self["hp"_v].get() <= Value(0)))
    {
        return;
    }
    // A room without a light manager has no darkness to deepen.
    if (instance_exists(obj_light_manager).truthy())
    {
        of(obj_light_manager)["target_shadow_alpha"_v] =
            of(obj_light_manager)["target_shadow_alpha"_v].get() + Value(0.1);
    }
    instance_create_layer(self["x"_v], self["y"_v], "instances_gui",
                          obj_shader_sceneFringe_creater);
    if (self["return_item"_v].get() != Value(noone))
    {
        instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], self["return_item"_v]);
    }
}

}  // namespace game
