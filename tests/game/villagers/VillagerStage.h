// Helpers of the villagers' tests: the globals a game's start gives the villagers (over the items'
// and the creatures'), a light manager held at a darkness level, and counts of instances.
#pragma once

#include "game/items/ItemStage.h"
#include "game/monsters/MonsterStage.h"

namespace villagertest
{

inline void SetGlobals(const char* difficulty = "normal")
{
    using namespace game;
    itemtest::SetItemGlobals({difficulty});
    global["chase_speed"_v] = 1;
    global["nightFlower"_v] = 0;
    global["rabbitKillCount"_v] = 0;
    global["catKillCount"_v] = 0;
    global["catInBox"_v] = 0;
    global["contextBox_counter"_v] = 0;
    global["achievement_carrotRabbitSlayer"_v] = false;
}

// Holds the room's light manager (made on first use) at darkness level and its target at target.
inline void HoldDarkness(double level, double target)
{
    using namespace game;
    if (!instance_exists(obj_light_manager).truthy())
    {
        instance_create_layer(0, 0, "Instances_obj", obj_light_manager);
    }
    of(obj_light_manager)["shadow_alpha"_v] = level;
    of(obj_light_manager)["target_shadow_alpha"_v] = target;
}

inline int Count(game::Obj type)
{
    return game::instance_number(type).toInt();
}

}  // namespace villagertest
