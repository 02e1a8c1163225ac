// obj_camera_shake: one camera shake, started by camera_set_shake. Each step it knocks the camera
// manager's centre (not its targets) a whole number of pixels between half the strength and the
// strength, in a whole number of degrees within 30 of shake_direction; the manager's easing pulls
// the view back, so the result is a jitter. The strength falls by a twelfth per step and the
// shake ends in the step it reaches 5 or less. Shakes running at once add their displacements.
#include "game/core/Game.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_camera_shake)

GAME_EVENT(obj_camera_shake, Create, 0)
{
    self["shake_strangth"_v] = 20;
    self["shake_direction"_v] = 0;
}

GAME_EVENT(obj_camera_shake, Step, 0)
{
    const Value strength = self["shake_strangth"_v];
    const Value direction = self["shake_direction"_v];
    const Value length = irandom_range(strength / Value(2), strength);
    const Value angle = irandom_range(direction - Value(30), direction + Value(30));
    const Value dx = lengthdir_x(length, angle);
    const Value dy = lengthdir_y(length, angle);
    // A shake that outlives its camera (the manager destroyed) only dies away.
    if (instance_exists(obj_camera_manager))
    {
        of(obj_camera_manager)["x"_v] = of(obj_camera_manager)["x"_v] + dx;
        of(obj_camera_manager)["y"_v] = of(obj_camera_manager)["y"_v] + dy;
    }
    self["shake_strangth"_v] = strength + (Value(0) - strength) / Value(12);
    if (self["shake_strangth"_v] <= Value(5))
    {
        instance_destroy();
    }
}

}  // namespace game
