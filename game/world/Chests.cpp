// The chests and the locker. The flower chest is a red key door that leaves nothing but drops its
// `item_name` where it stood; the switch chest opens when a switch turns its `activate` on and
// drops its item with the magic door's effect; the locker adds a night flower as soon as the
// player owns the dash, and goes.
#include "game/core/Game.h"

namespace game
{

GAME_EVENT(obj_chest, PreCreate, 0)
{
    event_inherited();
    self["item_name"_v] = obj_item_carrot;
}

GAME_EVENT(obj_chest, Create, 0)
{
    event_inherited();
    self["door_destroyed"_v] = noone;
    self["key_type"_v] = "red";
}

GAME_EVENT(obj_chest, Destroy, 0)
{
    event_inherited();
    instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], self["item_name"_v]);
}

GAME_EVENT(obj_chest_toggle, PreCreate, 0)
{
    event_inherited();
    self["item_name"_v] = obj_item_carrot;
}

GAME_EVENT(obj_chest_toggle, Create, 0)
{
    event_inherited();
    self["activate"_v] = false;
}

GAME_EVENT(obj_chest_toggle, Step, 0)
{
    if (self["activate"_v] == Value(true))
    {
        instance_destroy();
    }
}

GAME_EVENT(obj_chest_toggle, Destroy, 0)
{
    event_inherited();
    instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], self["item_name"_v]);
    instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_effect_magicDoor_open);
}

GAME_INHERITED_PRECREATE(obj_locker)

GAME_EVENT(obj_locker, Step, 0)
{
    if (global["jump_level"_v] > Value(0))
    {
        global["nightFlower"_v] += 1;
        instance_destroy();
    }
}

}  // namespace game
