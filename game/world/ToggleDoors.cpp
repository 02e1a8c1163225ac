// The toggle doors: a controller in the doorway keeps a door body there while its `activate` is on
// and a darkened base while it is off, playing a sequence at each change; the door is never put on
// a body, the player or a lying item but waits for the doorway to be free. Door bodies are walls of
// the navigation grids and ask for the grids to be rebuilt when they come and go.
// obj_toggleDoor_b_5 opens for good once Lisa comes near.
#include "game/framework/sc_sequence.h"

#include <cmath>

namespace game
{

namespace toggle_doors_detail
{

struct Controller
{
    Obj body;
    Obj base;
    double placeSequence;
    double removeSequence;
    bool horizontal;
};

constexpr Controller kHorizontal{obj_toggleDoor_h, obj_toggleDoor_h_bais, 6, 0, true};
constexpr Controller kVertical{obj_toggleDoor_v, obj_toggleDoor_v_bais, 3, 26, false};
constexpr double kDarkGrey = 4210752;

double Snap(const Value& v)
{
    return std::trunc(v.real() / 64) * 64;
}

void Create(Inst self, const Controller& c)
{
    self["door_id"_v] = noone;
    if (c.horizontal)
    {
        self["gridColition_mask_x1"_v] = Snap(self["bbox_left"_v] - Value(10));
        self["gridColition_mask_x2"_v] = Snap(self["bbox_right"_v] + Value(10));
        self["gridColition_mask_y1"_v] = Snap(self["y"_v] - Value(64));
        self["gridColition_mask_y2"_v] = Snap(self["y"_v] + Value(64));
        self["door_bais_id"_v] =
            instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], c.base);
        return;
    }
    self["gridColition_mask_x1"_v] = Snap(self["x"_v] - Value(64));
    self["gridColition_mask_x2"_v] = Snap(self["x"_v] + Value(64));
    self["gridColition_mask_y1"_v] = Snap(self["bbox_top"_v] - Value(10));
    self["gridColition_mask_y2"_v] = Snap(self["bbox_bottom"_v] + Value(10));
    self["door_bais_id"_v] = noone;
}

void Step(Inst self, const Controller& c)
{
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    if (self["activate"_v] == Value(true))
    {
        if (self["door_id"_v] != Value(noone))
        {
            return;
        }
        const Value x1 = self["gridColition_mask_x1"_v], y1 = self["gridColition_mask_y1"_v];
        const Value x2 = self["gridColition_mask_x2"_v], y2 = self["gridColition_mask_y2"_v];
        // The player is no obj_char: a door put on it would hold it inside a wall for good.
        Value blocker = collision_rectangle(x1, y1, x2, y2, obj_char, true, true);
        for (const Obj also : {obj_item_parent, obj_player})
        {
            if (blocker == Value(noone))
            {
                blocker = collision_rectangle(x1, y1, x2, y2, also, true, true);
            }
        }
        if (blocker != Value(noone))
        {
            return;
        }
        sequence_create_onece(x, y, "Instances_effect", c.placeSequence);
        self["door_id"_v] = instance_create_layer(x, y, self["layer"_v], c.body);
        global["do_grid_update"_v] = true;
        const Value base = self["door_bais_id"_v];
        if (base != Value(noone) && instance_exists(base).truthy())
        {
            instance_destroy(base);
            self["door_bais_id"_v] = noone;
        }
        return;
    }
    if (self["door_id"_v] != Value(noone))
    {
        const Value door = self["door_id"_v];
        if (instance_exists(door).truthy())
        {
            instance_destroy(door);
            self["door_id"_v] = noone;
            sequence_create_onece(x, y, "Instances_effect", c.removeSequence);
            self["door_bais_id"_v] = instance_create_layer(x, y, self["layer"_v], c.base);
        }
    }
    else if (self["door_bais_id"_v] == Value(noone))
    {
        self["door_bais_id"_v] = instance_create_layer(x, y, self["layer"_v], c.base);
    }
}

}  // namespace toggle_doors_detail

GAME_EVENT(obj_toggleDoor_h_controller, PreCreate, 0)
{
    event_inherited();
    self["activate"_v] = true;
}

GAME_EVENT(obj_toggleDoor_h_controller, Create, 0)
{
    toggle_doors_detail::Create(self, toggle_doors_detail::kHorizontal);
}

GAME_EVENT(obj_toggleDoor_h_controller, Step, 0)
{
    toggle_doors_detail::Step(self, toggle_doors_detail::kHorizontal);
}

GAME_EVENT(obj_toggleDoor_v_controller, PreCreate, 0)
{
    event_inherited();
    self["activate"_v] = true;
}

GAME_EVENT(obj_toggleDoor_v_controller, Create, 0)
{
    toggle_doors_detail::Create(self, toggle_doors_detail::kVertical);
}

GAME_EVENT(obj_toggleDoor_v_controller, Step, 0)
{
    toggle_doors_detail::Step(self, toggle_doors_detail::kVertical);
}

GAME_INHERITED_PRECREATE(obj_toggleDoor_h)

GAME_EVENT(obj_toggleDoor_h, Create, 0)
{
    event_inherited();
    global["do_grid_update"_v] = true;
}

GAME_EVENT(obj_toggleDoor_h, Step, 0)
{}

GAME_EVENT(obj_toggleDoor_h, Destroy, 0)
{
    global["do_grid_update"_v] = true;
}

GAME_INHERITED_PRECREATE(obj_toggleDoor_v)

GAME_EVENT(obj_toggleDoor_v, Destroy, 0)
{
    global["do_grid_update"_v] = true;
}

GAME_INHERITED_PRECREATE(obj_toggleDoor_h_bais)

GAME_EVENT(obj_toggleDoor_h_bais, Create, 0)
{
    self["image_blend"_v] = toggle_doors_detail::kDarkGrey;
}

GAME_INHERITED_PRECREATE(obj_toggleDoor_v_bais)

GAME_EVENT(obj_toggleDoor_v_bais, Create, 0)
{
    self["image_blend"_v] = toggle_doors_detail::kDarkGrey;
}

GAME_INHERITED_PRECREATE(obj_toggleDoor_b_5)

GAME_EVENT(obj_toggleDoor_b_5, Step, 0)
{
    if (instance_exists(obj_Lisa).truthy() && of(obj_Lisa)["y"_v] - self["y"_v] <= Value(100))
    {
        sequence_create_onece(self["x"_v], self["y"_v], "Instances_effect", 0);
        instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_toggleDoor_h_bais);
        instance_destroy();
    }
}

}  // namespace game
