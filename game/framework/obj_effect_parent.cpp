// obj_effect_parent: the base of every particle effect. Each effect instance gets a particle
// system of its own, drawn oldest particles first, and this lifetime: a burst effect
// (stream_mode false) counts destroy_timer down once per step and is destroyed in the step in
// which it reaches 0; a streaming effect runs its User event 0 every step until destroy_activate
// turns true, stops its streams in that step, and then counts down like a burst. Its Clean Up
// frees what the effect made (see sc_particle.h).
#include "game/framework/sc_particle.h"

#include <string>

namespace game
{

namespace obj_effect_parent_detail
{

constexpr double kDsTypeList = 2;
// The numbers of pt_N that the clean-up looks at beyond the listed ones.
constexpr int kNumberedLimit = 32;

}  // namespace obj_effect_parent_detail

GAME_INHERITED_PRECREATE(obj_effect_parent)

GAME_EVENT(obj_effect_parent, Create, 0)
{
    self["destroy_activate"_v] = false;
    self["destroy_timer"_v] = 60;
    self["stream_mode"_v] = false;
    self["effect_part_system"_v] = part_system_create();
    part_system_draw_order(self["effect_part_system"_v], true);
}

GAME_EVENT(obj_effect_parent, Step, 0)
{
    if (self["destroy_activate"_v] == Value(false) && self["stream_mode"_v] == Value(true))
    {
        event_user(0);
    }
    if (self["destroy_activate"_v] == Value(true) && self["stream_mode"_v] == Value(true))
    {
        custom_part_emitter_stop();
        self["stream_mode"_v] = false;
    }
    else if (self["stream_mode"_v] == Value(false))
    {
        self["destroy_timer"_v] -= 1;
        if (self["destroy_timer"_v] <= Value(0))
        {
            instance_destroy();
        }
    }
}

// Presets that follow a target or move their emitter regions each step define their own.
GAME_EVENT(obj_effect_parent, Other, 10)
{}

GAME_EVENT(obj_effect_parent, CleanUp, 0)
{
    const bool listed = self["part_type_list"_v].exists();
    custom_part_list_clear();
    // Everything the effect made goes with it: the two lists, the part types it holds in pt_N
    // that were not listed (a count below its numbers, or no lists at all), and the system of an
    // effect that never registered its lists, with every stream it started.
    const Value id = self["id"_v];
    for (int n = 0; n < obj_effect_parent_detail::kNumberedLimit; ++n)
    {
        const std::string name = "pt_" + std::to_string(n);
        if (variable_instance_exists(id, name).truthy())
        {
            part_type_destroy(variable_instance_get(id, name));
        }
    }
    if (listed)
    {
        for (const Var list : {"part_type_list"_v, "part_emitter_list"_v})
        {
            if (self[list].exists() &&
                ds_exists(self[list], obj_effect_parent_detail::kDsTypeList).truthy())
            {
                ds_list_destroy(self[list]);
            }
        }
    }
    else if (self["effect_part_system"_v].exists())
    {
        part_emitter_destroy_all(self["effect_part_system"_v]);
        part_system_destroy(self["effect_part_system"_v]);
    }
}

}  // namespace game
