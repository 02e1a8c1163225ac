// obj_gui_inven_creater: lays out the inventory bar, one slot widget per inventory slot in a row
// from (160, 928) of the GUI, 110 pixels apart, and pads the inventory row with the shared free
// slot up to the number of widgets. Afterwards it adds one widget (and one free slot) per step
// while there are fewer widgets than inventory slots, and brings up the compass once the game has
// switched it on. Widgets are never removed. Rooms place it.
#include "game/core/Game.h"

namespace game
{

namespace obj_gui_inven_creater_detail
{

constexpr double kX = 160;
constexpr double kY = 928;
constexpr double kSlotWidth = 110;
constexpr double kCompassX = 1760;

// One slot widget for the next slot number, on the builder's layer.
void AddSlot(Inst self)
{
    const Value slot =
        instance_create_layer(self["x"_v] + self["slot_width"_v] * self["slot_numb_i"_v],
                              self["y"_v], self["layer"_v], obj_gui_inven_slot);
    of(slot)["slot_index"_v] = self["slot_numb_i"_v];
}

}  // namespace obj_gui_inven_creater_detail

GAME_INHERITED_PRECREATE(obj_gui_inven_creater)

GAME_EVENT(obj_gui_inven_creater, Create, 0)
{
    namespace ic = obj_gui_inven_creater_detail;
    self["x"_v] = ic::kX;
    self["y"_v] = ic::kY;
    self["slot_numb_i"_v] = 0;
    self["slot_width"_v] = ic::kSlotWidth;
    self["list_size"_v] = ds_list_size(global["item_list"_v]);
    const int count = global["inven_max"_v].get().toInt();
    for (int i = 0; i < count; ++i)
    {
        ic::AddSlot(self);
        // A slot the row has no entry for yet gets the shared free slot.
        if (self["list_size"_v] < self["slot_numb_i"_v] + Value(1))
        {
            ds_list_add(global["item_list"_v], global["item_noone"_v]);
        }
        self["slot_numb_i"_v] += 1;
    }
}

GAME_EVENT(obj_gui_inven_creater, Step, 0)
{
    namespace ic = obj_gui_inven_creater_detail;
    if (instance_number(obj_gui_inven_slot) < global["inven_max"_v])
    {
        ic::AddSlot(self);
        self["slot_numb_i"_v] += 1;
        ds_list_add(global["item_list"_v], global["item_noone"_v]);
    }
    if (global["compass_ui_activate"_v] > Value(0) && !instance_exists(obj_gui_compass).truthy())
    {
        instance_create_layer(ic::kCompassX, self["y"_v], self["layer"_v], obj_gui_compass);
    }
}

}  // namespace game
