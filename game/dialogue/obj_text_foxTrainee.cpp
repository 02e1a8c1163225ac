// obj_text_foxTrainee: a text trigger readable only while a linked switch or trigger
// (triger_inst) is active: every Step its handle is put on the trainee while the link is on and
// out of reach at (-200, -200) while it is off; with no link the handle stays on the trainee. It
// reads and closes its box as every text trigger does.
#include "game/dialogue/obj_contextHandle_parent.h"

namespace game
{

namespace obj_text_foxTrainee_detail
{

constexpr double kAway = -200;

}  // namespace obj_text_foxTrainee_detail

GAME_EVENT(obj_text_foxTrainee, PreCreate, 0)
{
    event_inherited();
    self["triger_inst"_v] = noone;
}

GAME_EVENT(obj_text_foxTrainee, Step, 0)
{
    event_inherited();
    const Value link = self["triger_inst"_v];
    if (link == Value(noone) || !instance_exists(link).truthy())
    {
        return;
    }
    const Value handle = self["handle_id"_v];
    if (of(link)["activate"_v] == Value(true))
    {
        of(handle)["x"_v] = self["x"_v];
        of(handle)["y"_v] = self["y"_v];
    }
    else
    {
        of(handle)["x"_v] = obj_text_foxTrainee_detail::kAway;
        of(handle)["y"_v] = obj_text_foxTrainee_detail::kAway;
    }
}

}  // namespace game
