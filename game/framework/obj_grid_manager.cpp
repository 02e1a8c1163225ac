// obj_grid_manager: the four room-wide navigation grids that creatures plan their routes on.
// Each grid has 64-pixel square cells from the room's origin and differs from the others only in
// the wall types that block it, so that walkers, swimmers and creatures that break through
// breakable walls each get the map that fits them. Rooms place the manager; its Create builds the
// grids for that room and its End Step rebuilds them when some code raised `do_grid_update`
// (a wall or a door appeared or went away), at most once per frame.
#include "game/framework/obj_grid_manager.h"

#include <stdexcept>
#include <string>

namespace game
{

namespace grid_manager
{

const std::array<NavGrid, 4>& NavGrids()
{
    static const std::array<NavGrid, 4> grids{{
        {"nomal_grid"_v, {obj_wall}, 1},
        {"unbreakable_grid"_v, {obj_wall_unbreakable, obj_water_wall, obj_height_wall}, 3},
        {"nomal_swim_grid"_v, {obj_wall_breakable, obj_wall_unbreakable, obj_height_wall}, 3},
        {"unbreakable_swim_grid"_v, {obj_wall_unbreakable, obj_height_wall}, 2},
    }};
    return grids;
}

const NavGrid& NavGridOf(Var global)
{
    for (const NavGrid& grid : NavGrids())
    {
        if (grid.global.slot == global.slot)
        {
            return grid;
        }
    }
    throw std::invalid_argument(std::string("no navigation grid ") + global.name());
}

}  // namespace grid_manager

namespace obj_grid_manager_detail
{

using grid_manager::NavGrid;
using grid_manager::NavGrids;

constexpr double kCellSize = 64;

// Blocks the cells of the grid that its wall types' instances cover with their masks (active
// instances only: deactivated ones and those being destroyed are left out).
void AddWalls(const NavGrid& grid)
{
    const Value id = global[grid.global];
    for (const Obj wall : grid.Walls())
    {
        mp_grid_add_instances(id, wall, true);
    }
}

}  // namespace obj_grid_manager_detail

GAME_INHERITED_PRECREATE(obj_grid_manager)

GAME_EVENT(obj_grid_manager, Create, 0)
{
    using namespace obj_grid_manager_detail;
    global["do_grid_update"_v] = false;
    // The cell counts are truncated by the grid: a strip narrower than a cell at the right or
    // bottom edge lies outside every grid.
    const Value across = self["room_width"_v] / Value(kCellSize);
    const Value down = self["room_height"_v] / Value(kCellSize);
    for (const NavGrid& grid : NavGrids())
    {
        // The grids of an earlier room (kept until now, so that the globals name them after that
        // room ended) are released before this room's take their place.
        const Slot slot = global[grid.global];
        if (slot.exists())
        {
            const Value old = slot;
            if (old.isNumber() && old >= Value(0))
            {
                mp_grid_destroy(old);
            }
        }
        slot = mp_grid_create(0, 0, across, down, kCellSize, kCellSize);
        AddWalls(grid);
    }
}

// End Step.
GAME_EVENT(obj_grid_manager, Step, 2)
{
    using namespace obj_grid_manager_detail;
    // Every request raised during the frame's steps is served by this one rebuild. The grids are
    // filled again in place, so their ids and sizes stay those that creatures hold.
    if (global["do_grid_update"_v] != Value(true))
    {
        return;
    }
    for (const NavGrid& grid : NavGrids())
    {
        mp_grid_clear_all(global[grid.global]);
        AddWalls(grid);
    }
    global["do_grid_update"_v] = false;
}

}  // namespace game
