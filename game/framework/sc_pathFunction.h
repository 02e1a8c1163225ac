// sc_pathFunction: what creatures' state machines and route walking rest on. The state timer
// (`state_timer`, the steps the current state has run), tests of cells of the navigation grids
// (64-pixel cells from the room's origin; a position's cell is its coordinate truncated and
// divided by 64 toward zero), the search for a free cell beside a blocked goal, and the route
// runs that plan on a grid and follow the plan step by step.
//
// All run with the calling creature as self. A grid that does not exist, or a grid value that is
// no grid id at all, reads as blocked everywhere.
#pragma once

#include "game/core/Game.h"

namespace game
{

// (run): `state_timer` + 1, or 0 when run equals false (created with 0 when missing).
GAME_SCRIPT_DECL(timer_reset)
// (x, y, grid): true when the cell of (x, y) is free in the grid.
GAME_SCRIPT_DECL(check_cell)
// (x1, y1, x2, y2, copy): 1 when the data grid copy of a grid holds no -1 in the rectangle of
// cells the two positions span (clipped to it), else 0.
GAME_SCRIPT_DECL(check_cell_ractangle_empty)
// (x, y, grid): aims the caller (`target_x`, `target_y`) at the top-left corner of the first free
// cell of: left of the cell of (x, y), above it, the cell itself, below it, right of it; leaves
// them as they are when all five are blocked.
GAME_SCRIPT_DECL(check_freeCell_on_path)
// (x, y, goal x, goal y, path, grid, speed, x tolerance = 20, y tolerance = 20, stop = false):
// one step of a route run; true while it goes on, false on the step it ends, with the reason in
// `path_break_reason` and whether the goal was reached in `state_attack_check`.
GAME_SCRIPT_DECL(globalState_path_run)
// (x, y, goal x, goal y, path, grid, speed): the same with both tolerances 20, no stop, and
// `state_attack_check` left as it is.
GAME_SCRIPT_DECL(globalState_path_chase)

}  // namespace game
