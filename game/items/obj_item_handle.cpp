// obj_item_handle: the interaction handle of an owner (sc_hand.h). It follows its owner every
// Step and removes itself once the owner is gone; every Draw it draws its prompt and keeps in
// handle_activate whether the player used it in this frame, until its next Draw.
#include "game/items/sc_hand.h"

namespace game
{

GAME_EVENT(obj_item_handle, PreCreate, 0)
{
    event_inherited();
}

GAME_EVENT(obj_item_handle, Create, 0)
{
    self["target_id"_v] = self["id"_v];
    self["target_x"_v] = 0;
    self["target_y"_v] = 0;
    self["handle_activate"_v] = false;
    self["is_contaxt"_v] = false;
}

GAME_EVENT(obj_item_handle, Step, 0)
{
    const Value target = self["target_id"_v];
    if (instance_exists(target).truthy())
    {
        self["x"_v] = Value(of(target)["x"_v]) + self["target_x"_v];
        self["y"_v] = Value(of(target)["y"_v]) + self["target_y"_v];
    }
    else
    {
        instance_destroy();
    }
}

GAME_EVENT(obj_item_handle, Draw, 0)
{
    if (self["is_contaxt"_v] == Value(false))
    {
        self["handle_activate"_v] = handle_draw_and_set(self["x"_v], self["y"_v]);
    }
    else
    {
        self["handle_activate"_v] = handle_draw_and_set_contaxt(self["x"_v], self["y"_v]);
    }
}

}  // namespace game
