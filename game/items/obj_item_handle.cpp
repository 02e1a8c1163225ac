// obj_item_handle: the interaction handle an owner attaches with handle_create. It follows its
// owner (target_id) at the offset (target_x, target_y), draws the prompt at its own position and
// keeps in handle_activate, from one Draw to the next, whether the player used it; it destroys
// itself in the first Step after its owner is gone. It never shows a sprite of its own.
#include "game/core/Game.h"
#include "game/items/sc_hand.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_item_handle)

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
    const Value owner = self["target_id"_v];
    if (instance_exists(owner).truthy())
    {
        self["x"_v] = of(owner)["x"_v] + self["target_x"_v];
        self["y"_v] = of(owner)["y"_v] + self["target_y"_v];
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
