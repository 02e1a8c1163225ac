// obj_npc_corn: a corn plant of one hit point. Any hit box within 10 px of it leaves a corn item
// and a dead plant; fire there leaves popcorn and a dead plant, which rises as corn teeth at night.
#include "game/core/Creatures.h"
#include "game/framework/sc_hp_system.h"
#include "game/items/sc_fire.h"
#include "game/villagers/RabbitVillager.h"

namespace game
{

namespace npc_corn_detail
{

// The plant gives way to its item (5 px below it) and its dead form.
void End(Inst self, Obj item)
{
    instance_create_layer(self["x"_v], self["y"_v] + Value(5), self["layer"_v], item);
    instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_npc_corn_dead);
    instance_destroy();
}

}  // namespace npc_corn_detail

GAME_INHERITED_PRECREATE(obj_npc_corn)

GAME_EVENT(obj_npc_corn, Create, 0)
{
    event_inherited();
    hp_set(stats::obj_npc_corn.hp, stats::obj_npc_corn.hp);
    const Value bar =
        instance_create_layer(self["x"_v], self["y"_v], "Instances_light", obj_gui_hpBar);
    self["hpBar_id"_v] = bar;
    of(bar)["target_id"_v] = self["id"_v];
}

GAME_EVENT(obj_npc_corn, Step, 0)
{
    damage_update(self["bbox_left"_v] - Value(10), self["bbox_top"_v] - Value(10),
                  self["bbox_right"_v] + Value(10), self["bbox_bottom"_v] + Value(10), "all");
    // Fire and a hit in one step end the plant once, as fire.
    if (fire_collision_rectangle(self["bbox_left"_v] - Value(10), self["bbox_top"_v] - Value(10),
                                 self["bbox_right"_v] + Value(10),
                                 self["bbox_bottom"_v] + Value(10))
            .truthy())
    {
        npc_corn_detail::End(self, obj_item_corn_popCorn);
        return;
    }
    if (self["hp"_v] <= Value(0))
    {
        npc_corn_detail::End(self, obj_item_corn);
    }
}

GAME_EVENT(obj_npc_corn, Draw, 0)
{
    villager::DrawShadow(self, 1.5, 0.7);
    event_inherited();
}

}  // namespace game
