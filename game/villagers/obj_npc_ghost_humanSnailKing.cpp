// obj_npc_ghost_humanSnailKing: the snail king's ghost, a plain-sprite ghost whose scales breathe
// along the squash curve, one loop every 50 drawn frames, a frame behind the curve.
#include "game/framework/sc_animcurve.h"
#include "game/villagers/Ghost.h"

namespace game
{

GAME_EVENT(obj_npc_ghost_humanSnailKing, PreCreate, 0)
{
    event_inherited();
    self["is_sceleton"_v] = false;
}

GAME_EVENT(obj_npc_ghost_humanSnailKing, Create, 0)
{
    event_inherited();
    animcurve_set_variable(0, 0.02);
}

GAME_EVENT(obj_npc_ghost_humanSnailKing, Draw, 0)
{
    event_inherited();
    animcurve_variable_update();
    self["image_xscale"_v] = animcurve_get_value(5, "cur_x_scale", self["cur_pos"_v]);
    self["image_yscale"_v] = animcurve_get_value(5, "cur_y_scale", self["cur_pos"_v]);
}

}  // namespace game
