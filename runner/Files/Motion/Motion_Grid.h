// The grid planner: a room-aligned grid of cells, each free or blocked, and a breadth-first
// search for the shortest cell path between two room positions.
//
// Cells are kept column by column: cell (h, v) is entry h x vertical count + v. A cell holds 0
// when free and -1 when blocked; during a search visited cells hold their distance from the
// start cell (the start being 1), and every cell is back at 0 or -1 when the search ends.
//
// Grids live in a table whose index is the grid's id; a destroyed grid leaves its slot empty
// and the next grid made takes the first empty slot. A grid index outside the table or naming
// an empty slot makes every operation do nothing (answering false or -1). The table and the
// search queue are global; main thread only.
#pragma once

#include "Files/Sprite/CollisionGeometry.h"
#include "Platform/Result.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace runner
{

class CPath;

// The ring buffer of cell indices a search walks through. Its capacity is a power of two,
// starting at 4096 and doubled (keeping the queued order) before it would fill up.
class GridSearchQueue
{
public:
    void Reset();
    void Push(int32_t cell);
    // The oldest queued cell; the queue must not be empty.
    int32_t Pop();
    bool Empty() const { return count_ == 0; }
    size_t Capacity() const { return slots_.size(); }

private:
    std::vector<int32_t> slots_;
    size_t head_ = 0;
    size_t tail_ = 0;
    size_t count_ = 0;
};

// A range of cells, inclusive; empty when first > last on either axis.
struct GridCellRange
{
    int32_t firstColumn = 0;
    int32_t lastColumn = -1;
    int32_t firstRow = 0;
    int32_t lastRow = -1;
};

class CGrid
{
    struct Key
    {
        explicit Key() = default;
    };

public:
    // Grids are made through Create, which checks the sizes.
    explicit CGrid(Key) {}

    // Fails when a cell size or a cell count is 0 or less, or the grid would have more cells
    // than an int32 can count.
    static Result<std::unique_ptr<CGrid>> Create(int32_t left, int32_t top, int32_t horizontalCells,
                                                 int32_t verticalCells, int32_t cellWidth,
                                                 int32_t cellHeight);

    int32_t Left() const { return left_; }
    int32_t Top() const { return top_; }
    int32_t CellWidth() const { return cellWidth_; }
    int32_t CellHeight() const { return cellHeight_; }
    int32_t HorizontalCells() const { return horizontalCells_; }
    int32_t VerticalCells() const { return verticalCells_; }

    // -1 for a cell outside the grid.
    int32_t GetCell(int32_t h, int32_t v) const;
    // Nothing for a cell outside the grid.
    void SetCell(int32_t h, int32_t v, int32_t value);
    // Every cell the rectangle (room coordinates, corners in any order) reaches gets the value.
    void SetRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t value);
    void ClearAll();

    // The cells a bounding box reaches, clamped to the grid.
    GridCellRange CellsForBox(const BBox& box) const;
    // The rectangle of a cell as the per-cell instance test asks for it: its left and top and
    // its last pixel (left + width - 1, top + height - 1).
    BBox CellRectangle(int32_t column, int32_t row) const;
    // Blocks the cells an instance's box reaches. A coarse mask (no test given) blocks them
    // all; otherwise a cell not yet blocked is blocked when the test holds for its rectangle.
    void AddBox(const BBox& box, const std::function<bool(const BBox& cell)>* preciseTest);

    // The shortest cell path from start to goal, recorded into the path (cleared, made straight
    // and open): the exact start, the centres of the cells in between, the exact goal, all at
    // speed 100. Diagonal steps, when allowed, never cut a blocked corner. False, with the path
    // untouched, when start or goal lies outside the grid or on a blocked cell, or no path
    // exists. A position's cell is that of its coordinates truncated toward zero; the path's
    // first and last points keep the fractions (to the path's float precision).
    bool FindPath(CPath& path, double xStart, double yStart, double xGoal, double yGoal,
                  bool allowDiagonal, GridSearchQueue& queue);

private:
    // Both take a position's coordinates truncated toward zero.
    bool Inside(double x, double y) const;
    int32_t CellAt(double x, double y) const;

    int32_t left_ = 0;
    int32_t top_ = 0;
    int32_t cellWidth_ = 0;
    int32_t cellHeight_ = 0;
    int32_t horizontalCells_ = 0;
    int32_t verticalCells_ = 0;
    std::vector<int32_t> cells_;
};

// ---------------------------------------------------------------------------------------------
// The grid table
// ---------------------------------------------------------------------------------------------

// The new grid's index, or an error naming the bad size (the built-in answers -1 then).
Result<int32_t> MotionGrid_Create(int32_t left, int32_t top, int32_t horizontalCells,
                                  int32_t verticalCells, int32_t cellWidth, int32_t cellHeight);
void MotionGrid_Destroy(int32_t grid);
// The grid, or null for an index outside the table or an empty slot.
CGrid* MotionGrid_Get(int32_t grid);
void MotionGrid_AddCell(int32_t grid, int32_t h, int32_t v);
void MotionGrid_ClearCell(int32_t grid, int32_t h, int32_t v);
// -1 for a bad grid or cell.
int32_t MotionGrid_GetCell(int32_t grid, int32_t h, int32_t v);
void MotionGrid_AddRectangle(int32_t grid, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void MotionGrid_ClearRectangle(int32_t grid, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void MotionGrid_ClearAll(int32_t grid);
// False for a bad grid or no path; see CGrid::FindPath.
bool MotionGrid_Path(int32_t grid, CPath* path, double xStart, double yStart, double xGoal,
                     double yGoal, bool allowDiagonal);
// Blocks the cells of every active instance of the target (mp_grid_add_instances): every
// cell its box reaches, or with precise (or a rotated-rectangle sprite and no mask) only the
// cells whose rectangle the instance's shape meets.
void MotionGrid_AddInstances(int32_t grid, int32_t target, bool precise);
// Draws every cell as a filled rectangle: blocked cells red, the others green.
void MotionGrid_Draw(int32_t grid);
// Copies every cell (h, v) as a number into cell (h, v) of the ds_grid, under "DsMutex"
// (mp_grid_to_ds_grid). An unknown grid or ds_grid raises "Invalid source or destination grid",
// a ds_grid of another size "Error, grid sizes do not match (mp_grid_to_ds_grid) ".
void MotionGrid_ToDSGrid(int32_t grid, int32_t dsGrid);
// Deletes every grid and empties the table (game end).
void MotionGrid_FreeAll();
// The number of grids in use; tableLength receives the table's length.
int32_t MotionGrid_Count(int32_t& tableLength);

}  // namespace runner
