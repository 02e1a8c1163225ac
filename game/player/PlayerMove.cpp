// The movement keys of the controllable characters (see PlayerMove.h).
#include "game/player/PlayerMove.h"

namespace game
{

bool MoveKeyHeld(Var binding)
{
    return keyboard_check(global[binding]).truthy();
}

void ReadMoveKeys(Inst self)
{
    const bool left = MoveKeyHeld("input_left"_v);
    const bool right = MoveKeyHeld("input_right"_v);
    if (left)
    {
        self["image_xscale"_v] = -1;
        self["move_triger"_v] = true;
        self["move_angle"_v] = 180;
    }
    if (right)
    {
        self["image_xscale"_v] = 1;
        self["move_triger"_v] = true;
        self["move_angle"_v] = 0;
    }
    if (MoveKeyHeld("input_up"_v))
    {
        self["move_triger"_v] = true;
        self["move_angle"_v] = right ? 45 : left ? 135 : 90;
    }
    if (MoveKeyHeld("input_down"_v))
    {
        self["move_triger"_v] = true;
        self["move_angle"_v] = right ? 315 : left ? 225 : 270;
    }
}

}  // namespace game
