// The key doors: walls that go once the player holds enough flowers of their colour in the current
// room ("blue" keys count night flowers, any other colour blood flowers). They spend nothing, so
// doors of one colour can open on the same flowers. While the player is near, the key row shows
// the keys held; when the count is reached the door leaves `door_destroyed` in its doorway, plays
// the magic door's effect and asks for the grids to be rebuilt. obj_magicDoor_parent holds the
// mechanism; the tree wall, the iron doors and the grass doors choose their colour and remains.
#include "game/world/KeyRow.h"

namespace game
{

namespace key_doors_detail
{

constexpr double kBlueIcon = 75;
constexpr double kRedIcon = 355;

void RefreshKeys(Inst self)
{
    call_method(self["key_type_set"_v], self["key_type"_v]);
}

}  // namespace key_doors_detail

GAME_METHOD(obj_magicDoor_parent, Create, 0, key_type_set)
{
    self["key_value"_v] =
        args[0] == Value("blue") ? global["nightFlower"_v].get() : global["bloodFlower"_v].get();
    return undefined;
}

GAME_EVENT(obj_magicDoor_parent, PreCreate, 0)
{
    event_inherited();
    self["key_numb"_v] = 1;
}

GAME_EVENT(obj_magicDoor_parent, Create, 0)
{
    event_inherited();
    self["image_index"_v] = 0;
    self["image_speed"_v] = 0;
    key_row_start(self);
    self["door_destroyed"_v] = obj_grass_door_bais;
    self["key_type"_v] = "blue";
    self["key_value"_v] = 0;
    self["key_type_set"_v] =
        MakeMethod(GAME_METHOD_FN(obj_magicDoor_parent, Create, 0, key_type_set), self);
}

GAME_EVENT(obj_magicDoor_parent, Step, 0)
{
    key_doors_detail::RefreshKeys(self);
    if (self["key_value"_v] >= self["key_numb"_v])
    {
        instance_destroy();
    }
}

GAME_EVENT(obj_magicDoor_parent, Draw, 0)
{
    using namespace key_doors_detail;
    draw_sprite_ext(self["sprite_index"_v], self["image_index"_v], self["x"_v] + choose(-1, 0, 1),
                    self["y"_v] + choose(-1, 0, 1), self["image_xscale"_v], self["image_yscale"_v],
                    self["image_angle"_v], self["image_blend"_v], self["image_alpha"_v]);
    // Rooms with key doors hold the player; without one the row stays as it is.
    if (!key_row_ease(self))
    {
        return;
    }
    RefreshKeys(self);
    const bool blue = self["key_type"_v] == Value("blue");
    key_row_show(self, self["key_value"_v], blue ? kBlueIcon : kRedIcon,
                 blue ? obj_effect_nightDoor_key_glow : obj_effect_nightDoor_key_red_glow);
}

GAME_EVENT(obj_magicDoor_parent, Destroy, 0)
{
    key_row_release(self);
    const Value remains = self["door_destroyed"_v];
    if (remains != Value(noone))
    {
        instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], remains);
    }
    global["do_grid_update"_v] = true;
    instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_effect_magicDoor_open);
}

GAME_INHERITED_PRECREATE(obj_treeWall_1_h)

GAME_EVENT(obj_treeWall_1_h, Create, 0)
{
    event_inherited();
    self["key_type"_v] = "red";
    self["door_destroyed"_v] = obj_treeWall_1_h_bais;
}

GAME_INHERITED_PRECREATE(obj_treeWall_1_h_bais)

// The iron (chained) and grass doors: blue key doors that leave their own base and add their own
// opening effect.

GAME_INHERITED_PRECREATE(obj_iron_door)

GAME_EVENT(obj_iron_door, Create, 0)
{
    event_inherited();
    self["door_destroyed"_v] = obj_iron_door_bais;
}

GAME_EVENT(obj_iron_door, Destroy, 0)
{
    event_inherited();
    instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_effect_chainDoor_open);
}

GAME_INHERITED_PRECREATE(obj_iron_door_bais)

GAME_INHERITED_PRECREATE(obj_iron_door_v)

GAME_EVENT(obj_iron_door_v, Create, 0)
{
    event_inherited();
    self["door_destroyed"_v] = obj_iron_door_v_bais;
}

GAME_EVENT(obj_iron_door_v, Destroy, 0)
{
    event_inherited();
    instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_effect_chainDoor_open);
}

GAME_INHERITED_PRECREATE(obj_iron_door_v_bais)

GAME_INHERITED_PRECREATE(obj_grass_door)

GAME_EVENT(obj_grass_door, Create, 0)
{
    event_inherited();
    self["door_destroyed"_v] = obj_grass_door_bais;
}

GAME_EVENT(obj_grass_door, Destroy, 0)
{
    event_inherited();
    instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_effect_grassDoor_open);
}

GAME_INHERITED_PRECREATE(obj_grass_door_bais)

GAME_INHERITED_PRECREATE(obj_grass_door_v)

GAME_EVENT(obj_grass_door_v, Create, 0)
{
    event_inherited();
    self["door_destroyed"_v] = obj_grass_door_v_bais;
}

GAME_EVENT(obj_grass_door_v, Destroy, 0)
{
    event_inherited();
    instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_effect_grassDoor_open);
}

GAME_INHERITED_PRECREATE(obj_grass_door_v_bais)

}  // namespace game
