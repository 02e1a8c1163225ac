// obj_shadow_triger: the darkness trigger, following the switch of triger_inst. One-shot
// (activate_once): when the switch is on and a light manager exists it adds
// target_shadow_alpha_add to the darkness target and removes itself. Re-armable: it adds the
// amount in the step the switch is found on and takes it back in the step it is found off, once
// per change. Without a source, or with one that is gone, it does nothing.
#include "game/core/Game.h"

namespace game
{

namespace obj_shadow_triger_detail
{

// Adds delta to the darkness target: read from the room's light manager, written to each.
void AddToTarget(const Value& delta)
{
    const Value target = of(obj_light_manager)["target_shadow_alpha"_v].get() + delta;
    for (Inst manager : with(obj_light_manager))
    {
        manager["target_shadow_alpha"_v] = target;
    }
}

}  // namespace obj_shadow_triger_detail

GAME_EVENT(obj_shadow_triger, PreCreate, 0)
{
    event_inherited();
    self["triger_inst"_v] = noone;
    self["target_shadow_alpha_add"_v] = 0;
    self["activate_once"_v] = true;
}

GAME_EVENT(obj_shadow_triger, Create, 0)
{
    self["is_shadow_added"_v] = false;
}

GAME_EVENT(obj_shadow_triger, Step, 0)
{
    namespace st = obj_shadow_triger_detail;
    const Value source = self["triger_inst"_v];
    if (source == Value(noone) || !instance_exists(source).truthy() ||
        !instance_exists(obj_light_manager).truthy())
    {
        return;
    }
    const bool once = self["activate_once"_v].get() == Value(true);
    const Value amount = self["target_shadow_alpha_add"_v];
    if (of(source)["activate"_v].get() == Value(1))
    {
        if (once)
        {
            st::AddToTarget(amount);
            instance_destroy();
        }
        else if (self["is_shadow_added"_v].get() == Value(false))
        {
            st::AddToTarget(amount);
            self["is_shadow_added"_v] = true;
        }
    }
    else if (!once && self["is_shadow_added"_v].get() == Value(true))
    {
        st::AddToTarget(-amount);
        self["is_shadow_added"_v] = false;
    }
}

}  // namespace game
