// obj_depth_sorter: draws every obj_depth_manager instance (and its descendants' instances) in
// the order of their y at its own depth, so that whatever stands lower on the screen is drawn
// over whatever stands higher. The rows of ds_depth_gird (id, y) are refilled and sorted in
// every Draw; instances whose y compare equal come in the order the grid's sort leaves them.
#include "game/core/Game.h"

namespace game
{

namespace obj_depth_sorter_detail
{

constexpr double kDsTypeGrid = 5;
constexpr double kEventDraw = 8;

}  // namespace obj_depth_sorter_detail

GAME_INHERITED_PRECREATE(obj_depth_sorter)

GAME_EVENT(obj_depth_sorter, Create, 0)
{
    self["ds_depth_gird"_v] = ds_grid_create(2, 1);
}

GAME_EVENT(obj_depth_sorter, Draw, 0)
{
    const Value grid = self["ds_depth_gird"_v];
    const int count = instance_number(obj_depth_manager).toInt();
    ds_grid_resize(grid, 2, count);
    int row = 0;
    for (Inst managed : with(obj_depth_manager))
    {
        ds_grid_set(grid, 0, row, managed["id"_v]);
        ds_grid_set(grid, 1, row, managed["y"_v]);
        ++row;
    }
    ds_grid_sort(grid, 1, true);
    for (int i = 0; i < count; ++i)
    {
        const Value managed = ds_grid_get(grid, 0, i);
        for ([[maybe_unused]] Inst m : with(managed))
        {
            event_perform(obj_depth_sorter_detail::kEventDraw, 0);
        }
    }
}

GAME_EVENT(obj_depth_sorter, CleanUp, 0)
{
    if (ds_exists(self["ds_depth_gird"_v], obj_depth_sorter_detail::kDsTypeGrid).truthy())
    {
        ds_grid_destroy(self["ds_depth_gird"_v]);
    }
}

}  // namespace game
