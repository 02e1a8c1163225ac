// obj_lamp_alert: the marker a searchlight's floor area leaves where it raised the alarm; other
// monsters are drawn to it. It ends once its area's alarm is over, and stays for good when the
// area is gone.
#include "game/core/Game.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_lamp_alert)

GAME_EVENT(obj_lamp_alert, Create, 0)
{
    self["target_id"_v] = noone;
}

GAME_EVENT(obj_lamp_alert, Step, 0)
{
    const Value area = self["target_id"_v];
    if (area != Value(noone) && instance_exists(area).truthy() &&
        of(area)["activate"_v] == Value(false))
    {
        instance_destroy();
    }
}

}  // namespace game
