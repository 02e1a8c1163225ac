// obj_toggleSign_controller: the AND gate. It watches up to five inputs named by the room and is
// on while every one of them is on; each time that result changes it flips (not sets) the
// `activate` of its one output, so an output that something else flips too combines with it by
// exclusive or. A change the output cannot take yet stays pending.
#include "game/world/ActivationLink.h"

namespace game
{

namespace obj_toggleSign_controller_detail
{

constexpr int kInputs = 5;
constexpr double kListType = 2;

}  // namespace obj_toggleSign_controller_detail

GAME_EVENT(obj_toggleSign_controller, PreCreate, 0)
{
    event_inherited();
    self["input_inst_0"_v] = noone;
    self["input_inst_1"_v] = noone;
    self["input_inst_2"_v] = noone;
    self["input_inst_3"_v] = noone;
    self["input_inst_4"_v] = noone;
    self["activate_inst"_v] = noone;
}

GAME_EVENT(obj_toggleSign_controller, Create, 0)
{
    self["input_inst_list"_v] =
        link_build_list(self, "input_inst_", obj_toggleSign_controller_detail::kInputs);
    self["activate"_v] = false;
    self["was_activated"_v] = false;
}

GAME_EVENT(obj_toggleSign_controller, Step, 0)
{
    using namespace obj_toggleSign_controller_detail;
    const Value list = self["input_inst_list"_v];
    if (ds_exists(list, kListType).truthy())
    {
        const int size = ds_list_size(list).toInt();
        int count = 0;
        for (int i = 0; i < size; ++i)
        {
            const Value in = ds_list_find_value(list, i);
            if (instance_exists(in).truthy() && variable_instance_exists(in, "activate").truthy() &&
                of(in)["activate"_v] == Value(true))
            {
                ++count;
            }
        }
        self["activate"_v] = count >= size;
    }
    const Value out = self["activate_inst"_v];
    if (self["activate"_v] != self["was_activated"_v] && out != Value(noone) && link_toggle(out))
    {
        self["was_activated"_v] = self["activate"_v];
    }
}

GAME_EVENT(obj_toggleSign_controller, CleanUp, 0)
{
    link_free_list(self, "input_inst_list"_v);
}

}  // namespace game
