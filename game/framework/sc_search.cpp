// sc_search: sight, distance and noise searches (see sc_search.h).
#include "game/framework/sc_search.h"

#include <cmath>

namespace game
{

namespace sc_search_detail
{

// The spacing of the wall probes along a sight ray: a wall thinner than this that lies between
// two probes does not stop the ray.
constexpr double kRayProbeStep = 32;

}  // namespace sc_search_detail

GAME_SCRIPT(search_raycast)
{
    const Value list = args[0];
    const Value x = args[1];
    const Value y = args[2];
    const Value length = args[3];
    const Value direction = args[4];

    Value endX = x + lengthdir_x(length, direction);
    Value endY = y + lengthdir_y(length, direction);

    // The first probe is the start itself: a looker inside a wall sees nothing beyond it. A ray
    // shorter than one probe step is not probed and runs its full length.
    const double probes = std::trunc(length.real() / sc_search_detail::kRayProbeStep);
    for (double i = 0; i < probes; ++i)
    {
        const double along = sc_search_detail::kRayProbeStep * i;
        const Value px = x + lengthdir_x(along, direction);
        const Value py = y + lengthdir_y(along, direction);
        if (position_meeting(px, py, obj_wall_unbreakable).truthy())
        {
            endX = px;
            endY = py;
            break;
        }
    }

    Value found = noone;
    const int entries = ds_list_size(list).toInt();
    for (int i = 0; i < entries; ++i)
    {
        const Value entry = ds_list_find_value(list, i);
        self["__checked_id"_v] = collision_line(x, y, endX, endY, entry, false, true);
        if (self["__checked_id"_v] != Value(noone))
        {
            found = self["__checked_id"_v];
        }
    }
    return found;
}

GAME_SCRIPT(search_distance)
{
    const Value list = args[0];
    const Value x = args[1];
    const Value y = args[2];
    const Value range = args[3];

    Value found = noone;
    const int entries = ds_list_size(list).toInt();
    for (int i = 0; i < entries; ++i)
    {
        const Value entry = ds_list_find_value(list, i);
        if (!instance_exists(entry).truthy())
        {
            continue;
        }
        // An entry that is an instance id rather than an object type has no nearest instance:
        // it is passed over instead of reading the position of noone.
        const Value nearest = instance_nearest(x, y, entry);
        if (nearest == Value(noone))
        {
            continue;
        }
        if (range >= point_distance(x, y, of(nearest)["x"_v], of(nearest)["y"_v]))
        {
            found = nearest;
        }
    }
    return found;
}

GAME_SCRIPT(audio_trace_create)
{
    const Value trace = instance_create_layer(args[0], args[1], self["layer"_v], obj_audio_trace);
    const Value scale = args[2] / Value(2);
    of(trace)["image_xscale"_v] = scale;
    of(trace)["image_yscale"_v] = scale;
    return undefined;
}

GAME_SCRIPT(audio_trace_detect)
{
    const Value half = args[2] / Value(2);
    return collision_ellipse(args[0] - half, args[1] - half, args[0] + half, args[1] + half,
                             obj_audio_trace, true, true);
}

GAME_SCRIPT_FILE(sc_search)
{
    GAME_BIND(search_raycast);
    GAME_BIND(search_distance);
    GAME_BIND(audio_trace_create);
    GAME_BIND(audio_trace_detect);
}

}  // namespace game
