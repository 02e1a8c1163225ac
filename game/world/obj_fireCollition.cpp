// obj_fireCollition: a fire volume, made by fire_create on an owner (a torch, a stove). Each
// step it goes out on water, sets one other volume that overlaps it alight while it burns, and
// follows its owner (target_id) at its anchor, writing into the owner's fire whether it burns;
// it destroys itself once the owner is gone. A volume without an owner stays where it is.
#include "game/core/Game.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_fireCollition)

GAME_EVENT(obj_fireCollition, Create, 0)
{
    self["fire"_v] = false;
    self["target_id"_v] = noone;
    self["anchor_x"_v] = 0;
    self["anchor_y"_v] = 0;
}

GAME_EVENT(obj_fireCollition, Step, 0)
{
    if (position_meeting(self["x"_v], self["y"_v], obj_water_slowCollition).truthy())
    {
        self["fire"_v] = false;
    }
    if (self["fire"_v] == Value(true))
    {
        const Value other =
            collision_rectangle(self["bbox_left"_v], self["bbox_top"_v], self["bbox_right"_v],
                                self["bbox_bottom"_v], obj_fireCollition, true, true);
        if (other != Value(noone))
        {
            of(other)["fire"_v] = true;
        }
    }
    const Value owner = self["target_id"_v];
    if (owner == Value(noone))
    {
        return;
    }
    if (instance_exists(owner).truthy())
    {
        self["x"_v] = of(owner)["x"_v] + self["anchor_x"_v];
        self["y"_v] = of(owner)["y"_v] + self["anchor_y"_v];
        of(owner)["fire"_v] = self["fire"_v];
    }
    else
    {
        instance_destroy();
    }
}

}  // namespace game
