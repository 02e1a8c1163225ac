// obj_player_collision: the detection volume through which monsters and night doors perceive the
// player (or the second character). It follows its owner (target_id) every step and, when the
// owner stands in a blocked cell of the walking grid, moves to a free cell beside it so that the
// point monsters head for lies where their paths reach. Its owner sizes and mirrors it by its
// detection_scale.
#include "game/core/Game.h"
#include "game/framework/sc_pathFunction.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_player_collision)

GAME_EVENT(obj_player_collision, Create, 0)
{
    self["target_id"_v] = noone;
    self["target_x"_v] = self["x"_v];
    self["target_y"_v] = self["y"_v];
}

GAME_EVENT(obj_player_collision, Step, 0)
{
    const Value owner = self["target_id"_v];
    if (owner == Value(noone))
    {
        return;
    }
    if (instance_exists(owner).truthy())
    {
        self["target_x"_v] = of(owner)["x"_v];
        self["target_y"_v] = of(owner)["y"_v];
        // The walking grid belongs to the room's grid manager: in a room without one there is
        // no grid of this room to snap to (the global may name none, or an earlier room's).
        if (instance_exists(obj_grid_manager).truthy())
        {
            const Value grid = global["nomal_grid"_v];
            if (!check_cell(self["target_x"_v], self["target_y"_v], grid).truthy())
            {
                check_freeCell_on_path(self["target_x"_v], self["target_y"_v], grid);
            }
        }
    }
    self["x"_v] = self["target_x"_v];
    self["y"_v] = self["target_y"_v];
}

GAME_EVENT(obj_player_collision, Draw, 73)
{
    self["image_blend"_v] = 16776960;
    draw_self();
}

}  // namespace game
