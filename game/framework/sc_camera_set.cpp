// sc_camera_set: the camera setters and the shake (see sc_camera_set.h).
#include "game/framework/sc_camera_set.h"

namespace game
{

namespace sc_camera_set_detail
{

// Writes value into var of every camera manager; nothing when the room has none.
Value WriteManagers(Var var, const Value& value)
{
    if (instance_exists(obj_camera_manager))
    {
        of(obj_camera_manager)[var] = value;
    }
    return undefined;
}

}  // namespace sc_camera_set_detail

GAME_SCRIPT(camera_set_target_x)
{
    return sc_camera_set_detail::WriteManagers("target_x"_v, args[0]);
}

GAME_SCRIPT(camera_set_target_y)
{
    return sc_camera_set_detail::WriteManagers("target_y"_v, args[0]);
}

GAME_SCRIPT(camera_set_target_zoom)
{
    return sc_camera_set_detail::WriteManagers("target_zoom"_v, args[0]);
}

GAME_SCRIPT(camera_set_now_x)
{
    return sc_camera_set_detail::WriteManagers("x"_v, args[0]);
}

GAME_SCRIPT(camera_set_now_y)
{
    return sc_camera_set_detail::WriteManagers("y"_v, args[0]);
}

GAME_SCRIPT(camera_set_now_zoom)
{
    return sc_camera_set_detail::WriteManagers("zoom"_v, args[0]);
}

GAME_SCRIPT(camera_set_shake)
{
    if (!instance_exists(obj_camera_manager))
    {
        return undefined;
    }
    // The shake's Create runs inside the call and sets its defaults; the caller's values follow.
    const Value shake =
        instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_camera_shake);
    of(shake)["shake_strangth"_v] = args[0];
    of(shake)["shake_direction"_v] = args[1];
    return undefined;
}

GAME_SCRIPT_FILE(sc_camera_set)
{
    GAME_BIND(camera_set_target_x);
    GAME_BIND(camera_set_target_y);
    GAME_BIND(camera_set_target_zoom);
    GAME_BIND(camera_set_now_x);
    GAME_BIND(camera_set_now_y);
    GAME_BIND(camera_set_now_zoom);
    GAME_BIND(camera_set_shake);
}

}  // namespace game
