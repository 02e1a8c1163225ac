// obj_npc_franken_sick: franken asleep. It wakes into franken once the room's blood or night
// flower count equals its number, or once its linked instance is there without being switched
// on; only while a player is in the room, and never on "veryVery_easy" when its room marks it so.
#include "game/monsters/Creature.h"

namespace game
{

GAME_EVENT(obj_npc_franken_sick, PreCreate, 0)
{
    event_inherited();
    self["activate_flowerNumb"_v] = 3;
    self["activate_buttonNumb"_v] = 3;
    self["target_id"_v] = noone;
    self["difficulty_destroy"_v] = false;
}

GAME_EVENT(obj_npc_franken_sick, Create, 0)
{
    event_inherited();
    skeleton_animation_set("sick");
    self["image_speed"_v] = random_range(0.8, 1.2);
}

GAME_EVENT(obj_npc_franken_sick, Step, 0)
{
    const Value link = self["target_id"_v];
    bool held = false;
    if (instance_exists(link).truthy())
    {
        held = variable_instance_exists(link, "activate").truthy() &&
               of(link)["activate"_v] == Value(true);
    }
    else
    {
        held = true;
    }
    const bool wakes = self["activate_flowerNumb"_v] == global["bloodFlower"_v] ||
                       self["activate_buttonNumb"_v] == global["nightFlower"_v] || !held;
    if (!wakes || !instance_exists(obj_player).truthy())
    {
        return;
    }
    if (global["difficulty"_v] == Value("veryVery_easy") &&
        self["difficulty_destroy"_v] != Value(false))
    {
        return;
    }
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    instance_create_layer(x, y - Value(50), self["layer"_v], obj_effect_npcBleed);
    instance_create_layer(x, y, self["layer"_v], obj_effect_meetBreak);
    instance_create_layer(x, y, "Instances_prop", obj_npc_franken);
    instance_destroy();
}

}  // namespace game
