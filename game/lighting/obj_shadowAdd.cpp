// obj_shadowAdd: the darkness adder: the first step in which its own switch (activate) is on and
// a light manager exists, it adds target_shadow_alpha_add to the darkness target, once for the
// room. Until a switch has written activate, the switch counts as off.
#include "game/core/Game.h"

namespace game
{

GAME_EVENT(obj_shadowAdd, PreCreate, 0)
{
    event_inherited();
    self["target_shadow_alpha_add"_v] = 0.2;
}

GAME_EVENT(obj_shadowAdd, Create, 0)
{
    self["is_activated"_v] = false;
}

GAME_EVENT(obj_shadowAdd, Step, 0)
{
    const Slot activate = self["activate"_v];
    if (activate.exists() && activate.get() == Value(1) &&
        self["is_activated"_v].get() == Value(false) && instance_exists(obj_light_manager).truthy())
    {
        const Value target = of(obj_light_manager)["target_shadow_alpha"_v].get() +
                             self["target_shadow_alpha_add"_v];
        for (Inst manager : with(obj_light_manager))
        {
            manager["target_shadow_alpha"_v] = target;
        }
        self["is_activated"_v] = true;
    }
}

}  // namespace game
