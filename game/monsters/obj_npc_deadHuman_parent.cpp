// obj_npc_deadHuman_parent: a human corpse, the parent of the seven dead human types. Once the
// room's blood or night flowers reach its numbers it is armed: it glows, its green light shines,
// and when the player comes within its range it bursts and rises as a saw human.
#include "game/items/sc_item.h"
#include "game/monsters/Creature.h"

namespace game
{

namespace npc_deadHuman_parent_detail
{

bool Armed(Inst self)
{
    return self["activate_flowerNumb"_v] <= global["bloodFlower"_v] ||
           self["activate_buttonNumb"_v] <= global["nightFlower"_v];
}

}  // namespace npc_deadHuman_parent_detail

GAME_EVENT(obj_npc_deadHuman_parent, PreCreate, 0)
{
    self["activate_flowerNumb"_v] = 1;
    self["activate_buttonNumb"_v] = 1;
    self["activate_range"_v] = stats::obj_npc_deadHuman_parent.near;
}

GAME_EVENT(obj_npc_deadHuman_parent, Create, 0)
{
    self["activate"_v] = false;
    self["mainGlow"_v] = creature::MakeLight(self, self["x"_v], self["y"_v] - Value(80),
                                             {0.1, 0.3, 1, 65280, 45, 4});
}

GAME_EVENT(obj_npc_deadHuman_parent, Step, 0)
{
    if (!npc_deadHuman_parent_detail::Armed(self) || !instance_exists(obj_player).truthy())
    {
        return;
    }
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    const Value dist = point_distance(x, y, of(obj_player)["x"_v], of(obj_player)["y"_v]);
    if (dist > self["activate_range"_v].get())
    {
        return;
    }
    damage_flash(2);
    instance_create_layer(x, y - Value(50), self["layer"_v], obj_effect_npcBleed);
    instance_create_layer(x, y, self["layer"_v], obj_effect_meetBreak);
    instance_create_layer(x, y, "Instances_prop", obj_npc_sawHuman);
    instance_destroy();
}

GAME_EVENT(obj_npc_deadHuman_parent, Draw, 0)
{
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    draw_sprite_ext(386, 0, x, y, 1, 0.7, 0, 255, 0.6);
    draw_sprite_ext(373, 0, x, y, 2, 1.5, 0, 255, 0.6);
    draw_self();
    if (!npc_deadHuman_parent_detail::Armed(self))
    {
        self["activate"_v] = false;
        return;
    }
    self["activate"_v] = true;
    gpu_set_blendmode(1);
    const Value xs = self["image_xscale"_v] + choose(0, 0.1);
    const Value ys = self["image_yscale"_v] + choose(0, 0.1);
    draw_sprite_ext(self["sprite_index"_v], 0, x, y, xs, ys, 0, 0xFFFF00, 1);
    gpu_set_blendmode(0);
}

GAME_EVENT(obj_npc_deadHuman_parent, Destroy, 0)
{
    if (instance_exists(self["mainGlow"_v]).truthy())
    {
        instance_destroy(self["mainGlow"_v]);
    }
}

}  // namespace game
