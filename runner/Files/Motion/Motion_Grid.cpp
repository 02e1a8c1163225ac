/*
 * Keeps a table of grids laid over the room and finds the shortest cell path between two points
 * with a breadth-first search. Callers hold an integer index into the table, and the MotionGrid
 * functions look the grid up and pass the work on. A cell is 0 when free and negative when
 * blocked; during a search the same cells also hold the step counts, which are wiped before
 * FindPath returns. The path is read back from those counts, from the goal to the start, and then
 * reversed. All searches through MotionGrid_Path share one queue, so they must not overlap.
 */
#include "Files/Motion/Motion_Grid.h"

#include "Files/Path/CPath.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace runner
{

namespace
{

// Must be a power of two: the queue wraps its positions with a mask of size minus 1, and doubling
// keeps that property.
constexpr size_t kFirstQueueCapacity = 4096;
constexpr float kPointSpeed = 100;
// Must stay negative, because FindPath uses 0 for a free cell and positive values for its step
// counts. It also stands for everything outside the grid.
constexpr int32_t kBlocked = -1;

// The position in this table is the grid's index. A destroyed grid leaves a null slot, so the
// other indices stay valid.
std::vector<std::unique_ptr<CGrid>> g_grids;
// Kept between searches so that the storage it has grown to is used again.
GridSearchQueue g_searchQueue;

// Division rounding down, so positions left of or above the grid give negative cells instead
// of cell 0.
int64_t FloorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    // C++ division rounds toward zero, so a remainder with unlike signs means the quotient is one
    // too high. For -5 / 32 it gives 0 and this corrects it to -1; for -64 / 32 there is no
    // remainder and -2 stands.
    if ((a % b != 0) && ((a < 0) != (b < 0)))
    {
        --q;
    }
    return q;
}

// A cell coordinate from a room offset and a cell size, clamped to [lo, hi] before it is made an
// integer (huge or infinite boxes must not overflow the conversion).
int32_t ClampedCell(double offset, double size, int32_t lo, int32_t hi)
{
    const double cell = std::floor(offset / size);
    // Written as a negation so that NaN, which fails every comparison, takes this branch and never
    // reaches the integer conversion.
    if (!(cell >= lo))
    {
        return lo;  // also for NaN
    }
    if (cell > hi)
    {
        return hi;
    }
    return static_cast<int32_t>(cell);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Search queue
// ---------------------------------------------------------------------------------------------

void GridSearchQueue::Reset()
{
    // Storage is allocated on the first use only. Later resets just empty the ring and leave the
    // slots as they are.
    if (slots_.empty())
    {
        slots_.resize(kFirstQueueCapacity);
    }
    head_ = 0;
    tail_ = 0;
    count_ = 0;
}

void GridSearchQueue::Push(int32_t cell)
{
    if (slots_.empty())
    {
        slots_.resize(kFirstQueueCapacity);
    }
    // Grows while there is still room, so the ring never fills: with 4096 slots, the push that
    // finds 4094 cells queued doubles it first.
    if (count_ + 2 >= slots_.size())
    {
        std::vector<int32_t> grown(slots_.size() * 2);
        for (size_t i = 0; i < count_; ++i)
        {
            // Copies in queue order from the head, unrolling a wrapped ring so that it starts at
            // slot 0 of the new storage. A plain resize would leave the wrapped part in the wrong
            // place.
            grown[i] = slots_[(head_ + i) & (slots_.size() - 1)];
        }
        slots_ = std::move(grown);
        head_ = 0;
        tail_ = count_;
    }
    slots_[tail_] = cell;
    tail_ = (tail_ + 1) & (slots_.size() - 1);
    ++count_;
}

int32_t GridSearchQueue::Pop()
{
    // The caller must check for an empty queue first; the count is unsigned and would wrap below
    // 0.
    assert(count_ > 0);
    const int32_t cell = slots_[head_];
    head_ = (head_ + 1) & (slots_.size() - 1);
    --count_;
    return cell;
}

// ---------------------------------------------------------------------------------------------
// CGrid
// ---------------------------------------------------------------------------------------------

Result<std::unique_ptr<CGrid>> CGrid::Create(int32_t left, int32_t top, int32_t horizontalCells,
                                             int32_t verticalCells, int32_t cellWidth,
                                             int32_t cellHeight)
{
    if (cellWidth <= 0 || cellHeight <= 0)
    {
        return Error{"mp_grid_create: the cell width and height must be above 0"};
    }
    if (horizontalCells <= 0 || verticalCells <= 0)
    {
        return Error{"mp_grid_create: the numbers of cells must be above 0"};
    }
    // Multiplied in 64 bits, since 65536 by 65536 cells would overflow 32. The limit below lets
    // every cell index fit the int32_t that the search queue stores.
    const int64_t cellCount = int64_t{horizontalCells} * verticalCells;
    if (cellCount > std::numeric_limits<int32_t>::max())
    {
        return Error{"mp_grid_create: too many cells"};
    }
    auto grid = std::make_unique<CGrid>(Key{});
    grid->left_ = left;
    grid->top_ = top;
    grid->cellWidth_ = cellWidth;
    grid->cellHeight_ = cellHeight;
    grid->horizontalCells_ = horizontalCells;
    grid->verticalCells_ = verticalCells;
    grid->cells_.assign(static_cast<size_t>(cellCount), 0);
    return grid;
}

int32_t CGrid::GetCell(int32_t h, int32_t v) const
{
    if (h < 0 || h >= horizontalCells_ || v < 0 || v >= verticalCells_)
    {
        return kBlocked;
    }
    // Cells are stored column by column. With 5 rows, cell (2, 3) is at 2 * 5 + 3 = 13. FindPath
    // takes indices apart with the same layout, so all of these places must agree.
    return cells_[static_cast<size_t>(h) * verticalCells_ + v];
}

void CGrid::SetCell(int32_t h, int32_t v, int32_t value)
{
    if (h < 0 || h >= horizontalCells_ || v < 0 || v >= verticalCells_)
    {
        return;
    }
    cells_[static_cast<size_t>(h) * verticalCells_ + v] = value;
}

// Sets every cell that the rectangle touches, both edges included, with the corners in any order.
// The part outside the grid is cut off.
void CGrid::SetRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t value)
{
    // Widened to 64 bits before subtracting, so extreme coordinates cannot overflow. Rounding down
    // matters at the left: with 32-wide cells from 0, x from -40 to -5 ends in column -1 and
    // touches nothing, where plain division would give column 0.
    const int64_t firstColumn = FloorDiv(int64_t{std::min(x1, x2)} - left_, cellWidth_);
    const int64_t lastColumn = FloorDiv(int64_t{std::max(x1, x2)} - left_, cellWidth_);
    const int64_t firstRow = FloorDiv(int64_t{std::min(y1, y2)} - top_, cellHeight_);
    const int64_t lastRow = FloorDiv(int64_t{std::max(y1, y2)} - top_, cellHeight_);
    for (int64_t h = std::max<int64_t>(firstColumn, 0);
         h <= std::min<int64_t>(lastColumn, horizontalCells_ - 1); ++h)
    {
        for (int64_t v = std::max<int64_t>(firstRow, 0);
             v <= std::min<int64_t>(lastRow, verticalCells_ - 1); ++v)
        {
            cells_[static_cast<size_t>(h) * verticalCells_ + static_cast<size_t>(v)] = value;
        }
    }
}

void CGrid::ClearAll()
{
    std::fill(cells_.begin(), cells_.end(), 0);
}

// Gives the inclusive range of columns and rows under a box; a first index above the last one
// means none.
GridCellRange CGrid::CellsForBox(const BBox& box) const
{
    GridCellRange range;
    const int32_t lastColumn = horizontalCells_ - 1;
    const int32_t lastRow = verticalCells_ - 1;
    // Each end is clamped one cell beyond the grid, so a box wholly outside gives an empty range.
    range.firstColumn = ClampedCell(double{box.left} - left_, cellWidth_, 0, lastColumn + 1);
    // With 10 columns of 32 from 0, a box from 400 to 420 gives columns 10 to 9, and one from -100
    // to -50 gives 0 to -1. Both are empty, so the loops in AddBox do not run.
    range.lastColumn = ClampedCell(double{box.right} - left_, cellWidth_, -1, lastColumn);
    range.firstRow = ClampedCell(double{box.top} - top_, cellHeight_, 0, lastRow + 1);
    range.lastRow = ClampedCell(double{box.bottom} - top_, cellHeight_, -1, lastRow);
    return range;
}

BBox CGrid::CellRectangle(int32_t column, int32_t row) const
{
    const float cellLeft = static_cast<float>(int64_t{column} * cellWidth_ + left_);
    const float cellTop = static_cast<float>(int64_t{row} * cellHeight_ + top_);
    // The right and bottom edges are the last pixels inside the cell: column 2 of 32-wide cells
    // from 0 spans 64 to 95.
    return {cellLeft, cellTop, cellLeft + cellWidth_ - 1, cellTop + cellHeight_ - 1};
}

// Blocks the cells under a box. Without a precise test the whole range is blocked; with one, just
// the cells whose rectangle passes it.
void CGrid::AddBox(const BBox& box, const std::function<bool(const BBox& cell)>* preciseTest)
{
    const GridCellRange range = CellsForBox(box);
    for (int32_t h = range.firstColumn; h <= range.lastColumn; ++h)
    {
        for (int32_t v = range.firstRow; v <= range.lastRow; ++v)
        {
            int32_t& cell = cells_[static_cast<size_t>(h) * verticalCells_ + v];
            if (preciseTest == nullptr)
            {
                cell = kBlocked;
            }
            else if (cell != kBlocked && (*preciseTest)(CellRectangle(h, v)))
            {
                cell = kBlocked;
            }
        }
    }
}

bool CGrid::Inside(double x, double y) const
{
    // A NaN fails every comparison and so lies outside.
    const double wx = std::trunc(x);
    const double wy = std::trunc(y);
    // The left and top edges belong to the grid, the right and bottom ones do not. The far edges
    // are worked out in 64 bits because origin plus extent can exceed 32.
    return wx >= left_ &&
           wx < static_cast<double>(int64_t{left_} + int64_t{cellWidth_} * horizontalCells_) &&
           wy >= top_ &&
           wy < static_cast<double>(int64_t{top_} + int64_t{cellHeight_} * verticalCells_);
}

// The point must have passed Inside first. That keeps the conversion to an integer in range and
// the differences non-negative, so plain division is enough.
int32_t CGrid::CellAt(double x, double y) const
{
    const int64_t h = (static_cast<int64_t>(std::trunc(x)) - left_) / cellWidth_;
    const int64_t v = (static_cast<int64_t>(std::trunc(y)) - top_) / cellHeight_;
    return static_cast<int32_t>(h * verticalCells_ + v);
}

// Searches outward from the start and writes into each reached cell its number of steps plus 1.
// The path is replaced only on success; on failure it is left as it was.
bool CGrid::FindPath(CPath& path, double xStart, double yStart, double xGoal, double yGoal,
                     bool allowDiagonal, GridSearchQueue& queue)
{
    queue.Reset();
    if (!Inside(xStart, yStart) || !Inside(xGoal, yGoal))
    {
        return false;
    }
    const int32_t start = CellAt(xStart, yStart);
    const int32_t goal = CellAt(xGoal, yGoal);
    // The index is used unchecked, which holds because both points were found inside the grid.
    // Returning here is still possible without cleaning up, as no cell has been marked yet.
    if (cells_[start] == kBlocked || cells_[goal] == kBlocked)
    {
        return false;
    }

    const int32_t hc = horizontalCells_;
    const int32_t vc = verticalCells_;
    const auto index = [vc](int32_t h, int32_t v) { return static_cast<size_t>(h) * vc + v; };
    const auto valueAt = [&](int32_t h, int32_t v) {
        return (h < 0 || h >= hc || v < 0 || v >= vc) ? kBlocked : cells_[index(h, v)];
    };

    bool found = false;
    // The start gets 1 and not 0, so that it no longer looks free and cannot be queued again.
    cells_[start] = 1;
    queue.Push(start);
    while (!queue.Empty())
    {
        const int32_t cell = queue.Pop();
        // Cells leave the queue in order of steps, so the goal's count is already the smallest
        // possible one when it comes out.
        if (cell == goal)
        {
            found = true;
            break;
        }
        const int32_t h = cell / vc;
        const int32_t v = cell % vc;
        const int32_t next = cells_[cell] + 1;
        const auto visit = [&](int32_t nh, int32_t nv) {
            // Marked when it is queued, not when it is taken out; otherwise several neighbours
            // could queue the same cell.
            cells_[index(nh, nv)] = next;
            queue.Push(static_cast<int32_t>(index(nh, nv)));
        };
        // Which neighbours were free before this cell was expanded.
        const bool left = valueAt(h - 1, v) == 0;
        const bool right = valueAt(h + 1, v) == 0;
        const bool up = valueAt(h, v - 1) == 0;
        const bool down = valueAt(h, v + 1) == 0;
        if (left)
        {
            visit(h - 1, v);
        }
        if (right)
        {
            visit(h + 1, v);
        }
        if (up)
        {
            visit(h, v - 1);
        }
        if (down)
        {
            visit(h, v + 1);
        }
        if (allowDiagonal)
        {
            // A diagonal step needs both side cells free as they were before this expansion, so it
            // does not cut a blocked corner. The flags are needed because the visits above have
            // just given those side cells a count.
            if (down && left && valueAt(h - 1, v + 1) == 0)
            {
                visit(h - 1, v + 1);
            }
            if (up && left && valueAt(h - 1, v - 1) == 0)
            {
                visit(h - 1, v - 1);
            }
            if (down && right && valueAt(h + 1, v + 1) == 0)
            {
                visit(h + 1, v + 1);
            }
            if (up && right && valueAt(h + 1, v - 1) == 0)
            {
                visit(h + 1, v - 1);
            }
        }
    }

    if (found)
    {
        path.Clear();
        path.SetKind(kPathStraight);
        path.SetClosed(false);
        // The exact goal point is used instead of its cell's centre. Points are added from goal to
        // start, so the final Reverse is what gives the path its direction.
        path.AddPoint(static_cast<float>(xGoal), static_cast<float>(yGoal), kPointSpeed);
        int32_t h = goal / vc;
        int32_t v = goal % vc;
        int32_t value = cells_[goal];
        // Orthogonal steps first, then diagonal ones. A diagonal step back is only taken when
        // neither corner cell is blocked: a neighbour one step nearer the start can sit across
        // a blocked corner without being the cell this one was reached from.
        struct Step
        {
            int32_t dh, dv;
        };
        const Step orthogonal[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        const Step diagonal[4] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
        // Each round moves to a neighbour with a count one lower. A goal with count 4 passes cells
        // 3 and 2, whose centres are added, and stops at 1, the start: four points with both ends.
        // If start and goal share a cell, the loop does not run and the path has just the two
        // given points.
        while (value > 1)
        {
            bool moved = false;
            for (const Step& s : orthogonal)
            {
                if (valueAt(h + s.dh, v + s.dv) == value - 1)
                {
                    h += s.dh;
                    v += s.dv;
                    moved = true;
                    break;
                }
            }
            for (int i = 0; allowDiagonal && !moved && i < 4; ++i)
            {
                const Step& s = diagonal[i];
                if (valueAt(h + s.dh, v + s.dv) == value - 1 && valueAt(h + s.dh, v) != kBlocked &&
                    valueAt(h, v + s.dv) != kBlocked)
                {
                    h += s.dh;
                    v += s.dv;
                    moved = true;
                }
            }
            assert(moved);  // the cell this one was reached from always qualifies
            if (!moved)
            {
                break;
            }
            --value;
            if (value > 1)
            {
                // The centre of the cell with the half size rounded down: a 33-wide cell adds 16.
                // It is computed in 64 bits before it becomes a float.
                const int64_t cx = left_ + int64_t{h} * cellWidth_ + cellWidth_ / 2;
                const int64_t cy = top_ + int64_t{v} * cellHeight_ + cellHeight_ / 2;
                path.AddPoint(static_cast<float>(cx), static_cast<float>(cy), kPointSpeed);
            }
        }
        path.AddPoint(static_cast<float>(xStart), static_cast<float>(yStart), kPointSpeed);
        path.Reverse();
    }

    // Wipes the step counts and leaves blocked cells alone. This must happen whether or not a path
    // was found, because leftover counts would not read as free in the next search.
    for (int32_t& cell : cells_)
    {
        if (cell > 0)
        {
            cell = 0;
        }
    }
    return found;
}

// ---------------------------------------------------------------------------------------------
// The grid table
// ---------------------------------------------------------------------------------------------

Result<int32_t> MotionGrid_Create(int32_t left, int32_t top, int32_t horizontalCells,
                                  int32_t verticalCells, int32_t cellWidth, int32_t cellHeight)
{
    auto made = CGrid::Create(left, top, horizontalCells, verticalCells, cellWidth, cellHeight);
    if (!made)
    {
        return made.error();
    }
    // The lowest empty slot is used before the table grows, so an index can come back: after grid
    // 1 of 0 to 2 is destroyed, the next one made is 1 again.
    for (size_t i = 0; i < g_grids.size(); ++i)
    {
        if (!g_grids[i])
        {
            g_grids[i] = std::move(*made);
            return static_cast<int32_t>(i);
        }
    }
    g_grids.push_back(std::move(*made));
    return static_cast<int32_t>(g_grids.size() - 1);
}

CGrid* MotionGrid_Get(int32_t grid)
{
    if (grid < 0 || static_cast<size_t>(grid) >= g_grids.size())
    {
        return nullptr;
    }
    // Null for a destroyed grid as well as for an index outside the table. The table still owns
    // the grid, so the pointer is valid until that grid is destroyed.
    return g_grids[grid].get();
}

void MotionGrid_Destroy(int32_t grid)
{
    if (MotionGrid_Get(grid) != nullptr)
    {
        // Frees the grid but keeps the slot; erasing it would shift the indices of all later
        // grids.
        g_grids[grid].reset();
    }
}

void MotionGrid_AddCell(int32_t grid, int32_t h, int32_t v)
{
    if (CGrid* g = MotionGrid_Get(grid))
    {
        g->SetCell(h, v, kBlocked);
    }
}

void MotionGrid_ClearCell(int32_t grid, int32_t h, int32_t v)
{
    if (CGrid* g = MotionGrid_Get(grid))
    {
        g->SetCell(h, v, 0);
    }
}

int32_t MotionGrid_GetCell(int32_t grid, int32_t h, int32_t v)
{
    const CGrid* g = MotionGrid_Get(grid);
    // A grid that does not exist reads as blocked, the same answer as for a cell outside an
    // existing one.
    return g != nullptr ? g->GetCell(h, v) : kBlocked;
}

void MotionGrid_AddRectangle(int32_t grid, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (CGrid* g = MotionGrid_Get(grid))
    {
        g->SetRectangle(x1, y1, x2, y2, kBlocked);
    }
}

void MotionGrid_ClearRectangle(int32_t grid, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (CGrid* g = MotionGrid_Get(grid))
    {
        g->SetRectangle(x1, y1, x2, y2, 0);
    }
}

void MotionGrid_ClearAll(int32_t grid)
{
    if (CGrid* g = MotionGrid_Get(grid))
    {
        g->ClearAll();
    }
}

bool MotionGrid_Path(int32_t grid, CPath* path, double xStart, double yStart, double xGoal,
                     double yGoal, bool allowDiagonal)
{
    CGrid* g = MotionGrid_Get(grid);
    // A missing grid or path gives the same false as an unreachable goal, so the result alone does
    // not tell them apart.
    if (g == nullptr || path == nullptr)
    {
        return false;
    }
    return g->FindPath(*path, xStart, yStart, xGoal, yGoal, allowDiagonal, g_searchQueue);
}

void MotionGrid_FreeAll()
{
    // Drops the table along with the grids, so numbering starts again at 0 and all earlier indices
    // become invalid.
    g_grids.clear();
    g_grids.shrink_to_fit();
}

int32_t MotionGrid_Count(int32_t& tableLength)
{
    // The length includes emptied slots, while the return value counts the grids alive: three made
    // and one destroyed give length 3 and result 2.
    tableLength = static_cast<int32_t>(g_grids.size());
    int32_t used = 0;
    for (const auto& grid : g_grids)
    {
        used += grid ? 1 : 0;
    }
    return used;
}

}  // namespace runner
