// The navigation grids that obj_grid_manager builds for a room (see obj_grid_manager.cpp): each
// grid's global and the wall types that block it, for the code that marks or clears cells of the
// grids itself.
//
// Thread: main thread.
#pragma once

#include "game/core/Game.h"

#include <array>
#include <span>

namespace game::grid_manager
{

// One grid: its global and the wall types that block it, in the order they are added (each
// stands for its derived types too).
struct NavGrid
{
    Var global;
    std::array<Obj, 3> walls;
    int wallCount;

    std::span<const Obj> Walls() const { return {walls.data(), static_cast<size_t>(wallCount)}; }
};

// The four grids: nomal_grid, unbreakable_grid, nomal_swim_grid, unbreakable_swim_grid.
const std::array<NavGrid, 4>& NavGrids();
// The grid of that global (one of the four).
const NavGrid& NavGridOf(Var global);

}  // namespace game::grid_manager
