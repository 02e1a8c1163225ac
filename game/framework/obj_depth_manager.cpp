// obj_depth_manager: the parent of every depth-sorted object type. Its instances are hidden from
// the runner's own drawing and drawn by obj_depth_sorter, in the order of their y, through their
// Draw event; descendants that run this Create through event_inherited are hidden too.
#include "game/core/Game.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_depth_manager)

GAME_EVENT(obj_depth_manager, Create, 0)
{
    self["visible"_v] = false;
}

GAME_EVENT(obj_depth_manager, Draw, 0)
{
    draw_self();
}

}  // namespace game
