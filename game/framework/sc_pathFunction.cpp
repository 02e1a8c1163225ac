// sc_pathFunction: the state timer, grid cell tests and route runs (see sc_pathFunction.h).
#include "game/framework/sc_pathFunction.h"
#include "game/framework/obj_grid_manager.h"

#include <cmath>

namespace game
{

namespace sc_pathFunction_detail
{

constexpr double kCellSize = 64;
constexpr double kDefaultTolerance = 20;
// What the navigation grid globals hold before any grid manager has built them: no grid.
constexpr double kNoGrid = -1;

// The cell index of a room coordinate: truncated to a whole number, then divided by the cell
// size toward zero (every coordinate from -63 to 63 is in cell 0).
double CellIndex(const Value& coordinate)
{
    return std::trunc(std::trunc(coordinate.real()) / kCellSize);
}

bool CellFree(const Value& grid, double column, double row)
{
    // A value that is no grid id at all reads as blocked, as a grid that does not exist does.
    if (!grid.isNumber())
    {
        return false;
    }
    return mp_grid_get_cell(grid, column, row) == Value(0);
}

bool PositionFree(const Value& x, const Value& y, const Value& grid)
{
    return CellFree(grid, CellIndex(x), CellIndex(y));
}

// Paths of ended runs, kept for the next runs. A run plans every step into the one path it
// holds (each plan replaces the one before in place) and puts it here when it ends, so that
// walking creatures make no new path per step or per run: there are never more paths than runs
// going on at once. The list lives in a global of the running game.
Value FreePaths()
{
    const Slot pool = global["__path_pool"_v];
    if (!pool.exists())
    {
        pool = ds_list_create();
    }
    return pool;
}

// The path of the creature's run: the one it holds from the run's earlier steps, else one of
// the free paths, else a new one.
Value TakePath(Inst self)
{
    const Slot held = self["__path_run"_v];
    if (held.exists())
    {
        const Value path = held;
        if (path.isNumber() && path != Value(noone) && path_exists(path).truthy())
        {
            return path;
        }
    }
    const Value pool = FreePaths();
    for (int n = ds_list_size(pool).toInt(); n > 0; --n)
    {
        const Value path = ds_list_find_value(pool, n - 1);
        ds_list_delete(pool, n - 1);
        if (path_exists(path).truthy())
        {
            return path;
        }
    }
    return path_add();
}

// Plans a fresh route from (x, y) to the goal on the grid, diagonal moves allowed, and starts
// the creature on it in room coordinates, stopping at its end. A plan that finds no route (or a
// goal or start on a blocked cell) leaves the path empty and closed, and the creature then
// follows no path.
Value Plan(Inst self, const Value& x, const Value& y, const Value& goalX, const Value& goalY,
           const Value& grid, const Value& speed)
{
    const Value path = TakePath(self);
    path_clear_points(path);
    path_set_closed(path, true);
    if (grid.isNumber())
    {
        mp_grid_path(grid, path, x, y, goalX, goalY, true);
    }
    path_start(path, speed, 0, true);
    self["__path_run"_v] = path;
    return path;
}

// The end of a run: the creature stops following the path, which goes back to the free paths.
// A path the caller passed in is deleted.
void Release(Inst self, const Value& path)
{
    const Slot held = self["__path_run"_v];
    if (!held.exists() || held != path)
    {
        path_delete(path);
        return;
    }
    if (self["path_index"_v] == path)
    {
        path_end();
    }
    ds_list_add(FreePaths(), path);
    held = noone;
}

// One step of a route run (args: x, y, goal x, goal y, path, grid, speed). Ends the run on the
// stop request and on each test that holds; when several hold, the last one's reason stands.
// recordAttack: whether the end writes `state_attack_check` (true only when the goal was
// reached).
bool RunStep(Inst self, const Args& args, const Value& toleranceX, const Value& toleranceY,
             bool stop, bool recordAttack)
{
    const Value x = args[0];
    const Value y = args[1];
    Value goalX = args[2];
    Value goalY = args[3];
    const Value grid = args[5];
    const Slot timer = self["state_timer"_v];
    if (!timer.exists())
    {
        timer = 0;
    }

    // A negative timer holds the planning back.
    Value path = args[4];
    if (timer >= Value(0) && path == Value(noone) && !path_exists(path).truthy())
    {
        path = Plan(self, x, y, goalX, goalY, grid, args[6]);
        self["path_break_reason"_v] = "p_created";
    }
    if (!path_exists(path).truthy())
    {
        timer_reset(false);
        return false;
    }

    // A goal on a blocked cell moves to the free cell beside it that the creature is then aimed
    // at; the plan above already went toward the blocked goal and failed, and the next step
    // plans toward the new one.
    if (!PositionFree(goalX, goalY, grid))
    {
        check_freeCell_on_path(goalX, goalY, grid);
        goalX = self["target_x"_v];
        goalY = self["target_y"_v];
    }

    bool running = !stop;
    const auto end = [&](const char* reason, bool attack) {
        running = false;
        if (recordAttack)
        {
            self["state_attack_check"_v] = attack;
        }
        self["path_break_reason"_v] = reason;
    };
    if (!PositionFree(goalX, goalY, grid))
    {
        end("no_t_cell", false);
    }
    if (!PositionFree(x, y, grid))
    {
        end("no_s_cell", false);
    }
    if (Value(std::fabs((goalX - x).real())) < toleranceX &&
        Value(std::fabs((goalY - y).real())) < toleranceY)
    {
        end("on_target", true);
    }
    // No route on this step: the first two steps of a run wait, from the third on it ends.
    if (path_get_closed(path).truthy() && timer > Value(1))
    {
        end("closed", false);
    }

    if (!running)
    {
        Release(self, path);
    }
    timer_reset(running);
    return running;
}

}  // namespace sc_pathFunction_detail

GAME_SCRIPT(timer_reset)
{
    const Slot timer = self["state_timer"_v];
    if (!timer.exists())
    {
        timer = 0;
    }
    if (args[0] == Value(false))
    {
        timer = 0;
    }
    else
    {
        timer += 1;
    }
    return undefined;
}

GAME_SCRIPT(check_cell)
{
    return sc_pathFunction_detail::PositionFree(args[0], args[1], args[2]);
}

GAME_SCRIPT(check_cell_ractangle_empty)
{
    using sc_pathFunction_detail::CellIndex;
    const double x1 = CellIndex(args[0]);
    const double y1 = CellIndex(args[1]);
    const double x2 = CellIndex(args[2]);
    const double y2 = CellIndex(args[3]);
    const bool blocked = ds_grid_value_exists(args[4], std::fmin(x1, x2), std::fmin(y1, y2),
                                              std::fmax(x1, x2), std::fmax(y1, y2), -1)
                             .truthy();
    return Value(blocked ? 0 : 1);
}

GAME_SCRIPT(check_freeCell_on_path)
{
    using namespace sc_pathFunction_detail;
    const Value grid = args[2];
    const double column = CellIndex(args[0]);
    const double row = CellIndex(args[1]);
    // The cell and its four sides, in the order they are preferred: left, up, the cell itself,
    // down, right. Cells outside the grid read as blocked.
    static constexpr int kOrder[5][2] = {{-1, 0}, {0, -1}, {0, 0}, {0, 1}, {1, 0}};
    for (const auto& step : kOrder)
    {
        const double c = column + step[0];
        const double r = row + step[1];
        if (CellFree(grid, c, r))
        {
            self["target_x"_v] = c * kCellSize;
            self["target_y"_v] = r * kCellSize;
            break;
        }
    }
    return undefined;
}

GAME_SCRIPT(globalState_path_run)
{
    using namespace sc_pathFunction_detail;
    const Value toleranceX = args[7].isUndefined() ? Value(kDefaultTolerance) : args[7];
    const Value toleranceY = args[8].isUndefined() ? Value(kDefaultTolerance) : args[8];
    const bool stop = args[9] == Value(true);
    return RunStep(self, args, toleranceX, toleranceY, stop, true);
}

GAME_SCRIPT(globalState_path_chase)
{
    using namespace sc_pathFunction_detail;
    return RunStep(self, args, kDefaultTolerance, kDefaultTolerance, false, false);
}

GAME_SCRIPT_FILE(sc_pathFunction)
{
    GAME_BIND(timer_reset);
    GAME_BIND(check_cell);
    GAME_BIND(check_cell_ractangle_empty);
    GAME_BIND(check_freeCell_on_path);
    GAME_BIND(globalState_path_run);
    GAME_BIND(globalState_path_chase);
    // The navigation grids name no grid until a room's grid manager builds them: creatures in
    // rooms without one find every cell blocked and end their runs, and the game goes on.
    for (const grid_manager::NavGrid& grid : grid_manager::NavGrids())
    {
        global[grid.global] = sc_pathFunction_detail::kNoGrid;
    }
}

}  // namespace game
