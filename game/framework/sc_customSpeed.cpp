// sc_customSpeed: momentum movement (see sc_customSpeed.h).
#include "game/framework/sc_customSpeed.h"

namespace game
{

namespace sc_customSpeed_detail
{

// One update of the moving instance against the wall type.
void MomentumStep(Inst self, const Value& bounce, Obj wall)
{
    // Friction. A positive speed below the friction goes negative for this one step, so the
    // instance moves back by the shortfall; the next update sets it to 0.
    if (self["move_speed"_v] > Value(0))
    {
        self["move_speed"_v] -= self["move_friction"_v];
    }
    else
    {
        self["move_speed"_v] = 0;
    }

    self["move_x_speed"_v] = lengthdir_x(self["move_speed"_v], self["move_angle"_v]);
    self["move_y_speed"_v] = lengthdir_y(self["move_speed"_v], self["move_angle"_v]);

    // Each axis moves whole or not at all: no search for the contact point, so a diagonal move
    // along a wall keeps its free axis.
    bool blocked = false;
    if (place_meeting(self["x"_v] + self["move_x_speed"_v], self["y"_v], wall))
    {
        blocked = true;
        self["move_x_speed"_v] = 0;
    }
    else
    {
        self["x"_v] += self["move_x_speed"_v];
    }
    if (place_meeting(self["x"_v], self["y"_v] + self["move_y_speed"_v], wall))
    {
        blocked = true;
        self["move_y_speed"_v] = 0;
    }
    else
    {
        self["y"_v] += self["move_y_speed"_v];
    }

    // A bounce turns the heading round by 180 degrees (it is never wrapped) rather than
    // mirroring it on the blocked axis.
    if (bounce == Value(true) && blocked)
    {
        const Value angle = self["move_angle"_v];
        self["move_angle"_v] = angle - angle_difference(angle, angle + Value(180));
        self["move_speed"_v] = self["move_speed"_v] / Value(1.5);
    }
}

}  // namespace sc_customSpeed_detail

GAME_SCRIPT(customSpeed_create)
{
    self["move_x_speed"_v] = 0;
    self["move_y_speed"_v] = 0;
    self["move_speed"_v] = 0;
    self["move_friction"_v] = 0;
    self["move_angle"_v] = 0;
    return undefined;
}

GAME_SCRIPT(customSpeed_set)
{
    self["move_speed"_v] = args[0];
    self["move_friction"_v] = args[1];
    self["move_angle"_v] = args[2];
    return undefined;
}

GAME_SCRIPT(customSpeed_update)
{
    sc_customSpeed_detail::MomentumStep(self, args[0], obj_wall);
    return undefined;
}

GAME_SCRIPT(customSpeed_update_fly)
{
    sc_customSpeed_detail::MomentumStep(self, args[0], obj_wall_unbreakable);
    return undefined;
}

GAME_SCRIPT_FILE(sc_customSpeed)
{
    GAME_BIND(customSpeed_create);
    GAME_BIND(customSpeed_set);
    GAME_BIND(customSpeed_update);
    GAME_BIND(customSpeed_update_fly);
}

}  // namespace game
