// obj_wall_unbreakable: the wall that nothing breaks. It blocks walking, flying, sight and every
// navigation grid by its type alone; removing one asks for the grids to be rebuilt.
#include "game/world/Props.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_wall_unbreakable)

GAME_EVENT(obj_wall_unbreakable, Destroy, 0)
{
    global["do_grid_update"_v] = true;
}

}  // namespace game
