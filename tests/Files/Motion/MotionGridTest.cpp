/*
 * Tests the grid table, the blocking of cells and the path search through the MotionGrid
 * functions, without any game instances. Grids are named by their index in a shared table, which
 * the fixture empties around each test so that indices start at 0 again. A cell reads 0 when free
 * and -1 when blocked. Found paths are checked for their geometry by CheckPath and, on random
 * grids, for their length against the separate search in ShortestSteps.
 */
#include "Files/Motion/Motion_Grid.h"

#include "Files/Path/CPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace motion_grid_test
{

using namespace runner;

namespace
{

// Each test starts with an empty grid table.
class MotionGrid : public testing::Test
{
protected:
    void SetUp() override { MotionGrid_FreeAll(); }
    void TearDown() override { MotionGrid_FreeAll(); }

    // A failed creation is recorded and answered with -1, an index the cell functions ignore, so
    // the test goes on to fail its checks instead of reading a missing value.
    static int32_t Make(int32_t left, int32_t top, int32_t h, int32_t v, int32_t w, int32_t ht)
    {
        auto made = MotionGrid_Create(left, top, h, v, w, ht);
        EXPECT_TRUE(made.ok());
        return made.ok() ? *made : -1;
    }

    // Blocks the cells marked '#' in rows of text (row 0 first).
    static void Draw(int32_t grid, const std::vector<std::string>& rows)
    {
        for (size_t v = 0; v < rows.size(); ++v)
        {
            for (size_t h = 0; h < rows[v].size(); ++h)
            {
                // The text is indexed row first, the grid column first. Other characters leave a
                // cell as it is, so the drawing matches the grid only if the grid was clear
                // before.
                if (rows[v][h] == '#')
                {
                    MotionGrid_AddCell(grid, static_cast<int32_t>(h), static_cast<int32_t>(v));
                }
            }
        }
    }
};

// Cell of a room position on a grid at (0, 0) with 10-pixel cells.
int32_t CellOf(float c)
{
    // The fraction is dropped before the division, so 68 gives column 6 and 9.75 gives column 0.
    return static_cast<int32_t>(c) / 10;
}

// Checks that the path is a chain of neighbouring free cells from start to goal, with its inner
// points at cell centres, no diagonal step cutting a blocked corner, and no step of more than one
// cell. Returns the number of cell steps.
int32_t CheckPath(const CPath& path, int32_t grid, int32_t xs, int32_t ys, int32_t xg, int32_t yg)
{
    const int32_t n = path.GetPointCount();
    EXPECT_GE(n, 2);
    // EXPECT_GE does not end the function, so this return keeps the code below from asking for
    // points that do not exist.
    if (n < 2)
    {
        return 0;
    }
    EXPECT_EQ(path.GetPoint(0).x, xs);
    EXPECT_EQ(path.GetPoint(0).y, ys);
    EXPECT_EQ(path.GetPoint(n - 1).x, xg);
    EXPECT_EQ(path.GetPoint(n - 1).y, yg);
    for (int32_t i = 1; i + 1 < n; ++i)
    {
        // With 10-pixel cells a centre lies at 5 past a multiple of 10, such as 25 or 45. The two
        // ends are left out because they keep their exact positions.
        EXPECT_EQ(static_cast<int32_t>(path.GetPoint(i).x) % 10, 5) << i;
        EXPECT_EQ(static_cast<int32_t>(path.GetPoint(i).y) % 10, 5) << i;
    }
    for (int32_t i = 1; i < n; ++i)
    {
        const int32_t h0 = CellOf(path.GetPoint(i - 1).x);
        const int32_t v0 = CellOf(path.GetPoint(i - 1).y);
        const int32_t h1 = CellOf(path.GetPoint(i).x);
        const int32_t v1 = CellOf(path.GetPoint(i).y);
        // The loop starts at 1, so the cell of the start point itself is not checked here.
        EXPECT_EQ(MotionGrid_GetCell(grid, h1, v1), 0) << i;
        EXPECT_LE(std::abs(h1 - h0), 1) << i;
        EXPECT_LE(std::abs(v1 - v0), 1) << i;
        // A diagonal step from (0, 0) to (1, 1) passes between (1, 0) and (0, 1); both must be
        // free.
        if (h1 != h0 && v1 != v0)
        {
            EXPECT_EQ(MotionGrid_GetCell(grid, h1, v0), 0) << "cuts a corner at " << i;
            EXPECT_EQ(MotionGrid_GetCell(grid, h0, v1), 0) << "cuts a corner at " << i;
        }
    }
    // A path within one cell has two points and so counts as 1 step, which is why callers compare
    // with max(shortest, 1).
    return n - 1;
}

// Shortest number of orthogonal cell steps, by an independent breadth-first search; -1 when
// there is no way.
int32_t ShortestSteps(int32_t grid, int32_t hc, int32_t vc, int32_t h0, int32_t v0, int32_t h1,
                      int32_t v1)
{
    // One entry per cell at h * vc + v, with -1 for not reached yet. The start is taken as free
    // without a check, so the caller must make sure that it is.
    std::vector<int32_t> dist(static_cast<size_t>(hc * vc), -1);
    std::deque<std::pair<int32_t, int32_t>> open{{h0, v0}};
    dist[h0 * vc + v0] = 0;
    while (!open.empty())
    {
        // The binding holds a copy of the front pair, so h and v stay valid after pop_front.
        const auto [h, v] = open.front();
        open.pop_front();
        if (h == h1 && v == v1)
        {
            return dist[h * vc + v];
        }
        const int32_t dh[] = {-1, 1, 0, 0};
        const int32_t dv[] = {0, 0, -1, 1};
        for (int k = 0; k < 4; ++k)
        {
            const int32_t nh = h + dh[k];
            const int32_t nv = v + dv[k];
            // The grid is asked first because it answers -1 for a cell outside; that stops the
            // condition before dist is read with an index out of range.
            if (MotionGrid_GetCell(grid, nh, nv) == 0 && dist[nh * vc + nv] < 0)
            {
                // The distance is set when the cell is queued, so a cell enters the queue once.
                // Cells leave in order of distance, which makes the first value the shortest.
                dist[nh * vc + nv] = dist[h * vc + v] + 1;
                open.push_back({nh, nv});
            }
        }
    }
    return -1;
}

// Run after searches to show that they leave no working values, such as step counts, behind in the
// cells.
void ExpectOnlyFreeOrBlocked(int32_t grid, int32_t hc, int32_t vc)
{
    for (int32_t h = 0; h < hc; ++h)
    {
        for (int32_t v = 0; v < vc; ++v)
        {
            const int32_t value = MotionGrid_GetCell(grid, h, v);
            EXPECT_TRUE(value == 0 || value == -1) << h << ',' << v << " = " << value;
        }
    }
}

}  // namespace

TEST_F(MotionGrid, CreateRefusesSizesOfZeroOrLess)
{
    struct Case
    {
        int32_t h, v, w, ht;
    };
    // The last case has positive sizes, but 65536 * 65536 is 2^32, too large for an int32_t; cut
    // to 32 bits it would be 0.
    const Case cases[] = {{10, 10, 0, 8}, {10, 10, 8, -1},  {0, 10, 8, 8},
                          {10, -3, 8, 8}, {-1, -1, -1, -1}, {65536, 65536, 1, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.h << ' ' << c.v << ' ' << c.w << ' ' << c.ht);
        const auto made = MotionGrid_Create(0, 0, c.h, c.v, c.w, c.ht);
        ASSERT_FALSE(made.ok());
        EXPECT_NE(made.error().message.find("mp_grid_create"), std::string::npos);
    }
    // Starting at -1 shows that the count call really writes the length. Both being 0 shows that
    // the refused grids took no slot.
    int32_t length = -1;
    EXPECT_EQ(MotionGrid_Count(length), 0);
    EXPECT_EQ(length, 0);
}

TEST_F(MotionGrid, TableReusesTheFirstFreeSlot)
{
    EXPECT_EQ(Make(0, 0, 4, 4, 8, 8), 0);
    EXPECT_EQ(Make(0, 0, 4, 4, 8, 8), 1);
    MotionGrid_Destroy(0);
    int32_t length = 0;
    // The count covers living grids and the length covers slots: slot 0 is now a hole, slot 1 is
    // still in use.
    EXPECT_EQ(MotionGrid_Count(length), 1);
    EXPECT_EQ(length, 2);
    EXPECT_EQ(MotionGrid_GetCell(0, 0, 0), -1);  // destroyed grid
    EXPECT_EQ(Make(0, 0, 4, 4, 8, 8), 0);
    // Slot 0 has just been filled again and slot 1 never was free, so the table grows to slot 2.
    EXPECT_EQ(Make(0, 0, 4, 4, 8, 8), 2);

    // Bad grid indices and cells do nothing.
    MotionGrid_AddCell(7, 0, 0);
    MotionGrid_AddCell(-1, 0, 0);
    // The grid has 4 columns, 0 to 3, so column 4 is the first one outside.
    MotionGrid_AddCell(0, 4, 0);
    MotionGrid_AddCell(0, 0, -1);
    EXPECT_EQ(MotionGrid_GetCell(0, 4, 0), -1);
    EXPECT_EQ(MotionGrid_GetCell(9, 0, 0), -1);
    EXPECT_EQ(MotionGrid_GetCell(0, 3, 3), 0);
    MotionGrid_AddCell(0, 3, 3);
    EXPECT_EQ(MotionGrid_GetCell(0, 3, 3), -1);
    MotionGrid_ClearCell(0, 3, 3);
    EXPECT_EQ(MotionGrid_GetCell(0, 3, 3), 0);
    CPath path;
    EXPECT_FALSE(MotionGrid_Path(9, &path, 0, 0, 5, 5, false));
}

TEST_F(MotionGrid, RectanglesMarkTheCellsTheyReach)
{
    // 10 x 5 cells of 10 x 20 pixels at (100, 50).
    const int32_t g = Make(100, 50, 10, 5, 10, 20);
    // Columns: (109 - 100) / 10 = 0 to (125 - 100) / 10 = 2. Rows: (60 - 50) / 20 = 0 to (75 - 50)
    // / 20 = 1.
    MotionGrid_AddRectangle(g, 125, 75, 109, 60);  // corners in any order
    for (int32_t h = 0; h < 10; ++h)
    {
        for (int32_t v = 0; v < 5; ++v)
        {
            const bool inside = h >= 0 && h <= 2 && v <= 1;
            EXPECT_EQ(MotionGrid_GetCell(g, h, v), inside ? -1 : 0) << h << ',' << v;
        }
    }
    // The left and top are clamped to the grid. 110 is the first pixel of column 1 and 69 the last
    // of row 0, so just (0, 0) and (1, 0) are cleared.
    MotionGrid_ClearRectangle(g, 0, 0, 110, 69);
    EXPECT_EQ(MotionGrid_GetCell(g, 0, 0), 0);
    EXPECT_EQ(MotionGrid_GetCell(g, 1, 0), 0);
    EXPECT_EQ(MotionGrid_GetCell(g, 2, 0), -1);
    EXPECT_EQ(MotionGrid_GetCell(g, 0, 1), -1);

    // Wholly left of or above the grid, even within one cell of it: nothing.
    MotionGrid_ClearAll(g);
    // Integer division rounds toward zero, so (91 - 100) / 10 would give column 0 and (31 - 50) /
    // 20 row 0. Boxes before the grid must be rejected before dividing.
    MotionGrid_AddRectangle(g, 91, 60, 99, 100);
    MotionGrid_AddRectangle(g, 100, 31, 200, 49);
    ExpectOnlyFreeOrBlocked(g, 10, 5);
    for (int32_t v = 0; v < 5; ++v)
    {
        EXPECT_EQ(MotionGrid_GetCell(g, 0, v), 0);
    }
    EXPECT_EQ(MotionGrid_GetCell(g, 5, 0), 0);
    // Reaching past every edge: clamped to the grid.
    MotionGrid_AddRectangle(g, -100000, -100000, 100000, 100000);
    for (int32_t h = 0; h < 10; ++h)
    {
        EXPECT_EQ(MotionGrid_GetCell(g, h, 4), -1);
    }
}

TEST_F(MotionGrid, InstanceBoxesBlockCoarselyOrByTest)
{
    const int32_t g = Make(0, 0, 8, 8, 10, 10);
    CGrid* grid = MotionGrid_Get(g);
    ASSERT_NE(grid, nullptr);
    const GridCellRange range = grid->CellsForBox({15, 25, 34.5f, 39});
    EXPECT_EQ(range.firstColumn, 1);
    EXPECT_EQ(range.lastColumn, 3);
    EXPECT_EQ(range.firstRow, 2);
    EXPECT_EQ(range.lastRow, 3);
    // A box that misses the grid gives a range whose first column is past its last, so a loop over
    // it does nothing. The value 1e30 does not fit in an int32_t, so it has to be clamped before
    // it is converted.
    const GridCellRange outside = grid->CellsForBox({-20, -20, -1, 1e30f});
    EXPECT_GT(outside.firstColumn, outside.lastColumn);
    EXPECT_EQ(grid->CellsForBox({-1e30f, 0, 1e30f, 5}).lastColumn, 7);

    // With a null test the cells in the range are blocked without asking.
    grid->AddBox({15, 25, 34.5f, 39}, nullptr);
    EXPECT_EQ(grid->GetCell(1, 2), -1);
    EXPECT_EQ(grid->GetCell(3, 3), -1);
    EXPECT_EQ(grid->GetCell(4, 3), 0);

    // The precise form asks about each cell not yet blocked, with its last pixel inclusive.
    std::vector<BBox> asked;
    // Records each box it is asked about and says yes just for column 3, whose left edge is 30.
    const std::function<bool(const BBox&)> test = [&](const BBox& cell) {
        asked.push_back(cell);
        return cell.left == 30;
    };
    grid->AddBox({25, 15, 45, 25}, &test);  // columns 2 to 4, rows 1 and 2
    EXPECT_EQ(asked.size(), 6u - 2u);       // cells (2, 2) and (3, 2) were already blocked
    EXPECT_EQ(asked.front().left, 20);
    EXPECT_EQ(asked.front().top, 10);
    EXPECT_EQ(asked.front().right, 29);
    EXPECT_EQ(asked.front().bottom, 19);
    // Both cells were asked about; (3, 1) got a yes and is blocked, (4, 1) got a no and stays
    // free.
    EXPECT_EQ(grid->GetCell(3, 1), -1);
    EXPECT_EQ(grid->GetCell(4, 1), 0);
}

TEST_F(MotionGrid, PathGoesAroundAWall)
{
    const int32_t g = Make(0, 0, 7, 5, 10, 10);
    Draw(g, {
                "...#...",
                "...#...",
                "...#...",
                "...#...",
                ".......",
            });
    CPath path;
    ASSERT_TRUE(MotionGrid_Path(g, &path, 3, 7, 68, 2, false));
    EXPECT_EQ(path.GetKind(), kPathStraight);
    EXPECT_FALSE(path.IsClosed());
    // Down 4, across 6, up 4.
    EXPECT_EQ(CheckPath(path, g, 3, 7, 68, 2), 14);
    EXPECT_EQ(path.GetPoint(1).speed, 100);
    ExpectOnlyFreeOrBlocked(g, 7, 5);

    ASSERT_TRUE(MotionGrid_Path(g, &path, 3, 7, 68, 2, true));
    // Column 3 is open in row 4 alone, and a diagonal into (3, 4) would cut the blocked (3, 3).
    // The shortest way is 4 steps to (2, 4), 2 across and 4 up, 10 in all.
    EXPECT_LT(CheckPath(path, g, 3, 7, 68, 2), 14);
    ExpectOnlyFreeOrBlocked(g, 7, 5);

    // Start and goal in one cell: just the two exact points.
    ASSERT_TRUE(MotionGrid_Path(g, &path, 1, 1, 8, 9, true));
    EXPECT_EQ(path.GetPointCount(), 2);
}

TEST_F(MotionGrid, NoPathLeavesThePathAlone)
{
    const int32_t g = Make(0, 0, 5, 5, 10, 10);
    Draw(g, {
                "..#..",
                "..#..",
                "###..",
                ".....",
                ".....",
            });
    CPath path;
    // A marker point: if a failed search cleared or extended the path, the count or the position
    // below would differ.
    path.AddPoint(1, 2, 3);
    struct Case
    {
        const char* name;
        int32_t xs, ys, xg, yg;
    };
    // The walls close off columns 0 and 1 of rows 0 and 1. An x of -1 must be refused as a
    // coordinate, since -1 / 10 is 0 and would pass for column 0. 50 is the first pixel past five
    // cells of 10.
    const Case cases[] = {
        {"walled in", 5, 5, 45, 45},
        {"start blocked", 25, 5, 45, 45},
        {"goal blocked", 45, 45, 5, 25},
        {"start outside", -1, 45, 45, 45},
        {"goal past the right edge", 45, 45, 50, 45},
        {"goal past the bottom edge", 45, 45, 45, 50},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(MotionGrid_Path(g, &path, c.xs, c.ys, c.xg, c.yg, true));
        ASSERT_EQ(path.GetPointCount(), 1);
        EXPECT_EQ(path.GetPoint(0).x, 1);
        ExpectOnlyFreeOrBlocked(g, 5, 5);
    }
    // The two cells, (4, 4) and (3, 4), are free neighbours, so the null path is what makes this
    // call fail.
    EXPECT_FALSE(MotionGrid_Path(g, nullptr, 45, 45, 35, 45, true));
}

TEST_F(MotionGrid, DiagonalStepsNeverCutABlockedCorner)
{
    const int32_t g = Make(0, 0, 3, 3, 10, 10);
    Draw(g, {
                "...",
                ".#.",
                "...",
            });
    CPath path;
    ASSERT_TRUE(MotionGrid_Path(g, &path, 5, 5, 25, 25, true));
    // Each shortcut past the middle would cut the blocked (1, 1), so even with diagonals allowed
    // the way takes 4 straight steps.
    EXPECT_EQ(CheckPath(path, g, 5, 5, 25, 25), 4);

    // Walking back from the goal cell (4, 2), the cell (3, 3) down-left of it is one step nearer
    // the start, but stepping there would cut the blocked corner (4, 3); (3, 1) is taken.
    MotionGrid_FreeAll();
    const int32_t h = Make(0, 0, 5, 5, 10, 10);
    Draw(h, {
                ".####",
                "#....",
                "..#..",
                "....#",
                ".###.",
            });
    ASSERT_TRUE(MotionGrid_Path(h, &path, 15, 25, 45, 25, true));
    // The step count is not used here; the corner checks inside CheckPath are what this case is
    // about.
    CheckPath(path, h, 15, 25, 45, 25);
}

TEST_F(MotionGrid, RandomGridsGiveShortestValidPaths)
{
    constexpr int32_t kSize = 16;
    // The fixed seed repeats the same grids on each run, so a failing round can be found again by
    // its traced number.
    std::mt19937 rng(2024);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> coord(0, kSize * 10 - 1);
    for (int round = 0; round < 60; ++round)
    {
        SCOPED_TRACE(round);
        MotionGrid_FreeAll();
        const int32_t g = Make(0, 0, kSize, kSize, 10, 10);
        for (int32_t h = 0; h < kSize; ++h)
        {
            for (int32_t v = 0; v < kSize; ++v)
            {
                if (percent(rng) < 30)
                {
                    MotionGrid_AddCell(g, h, v);
                }
            }
        }
        const int32_t xs = coord(rng);
        const int32_t ys = coord(rng);
        const int32_t xg = coord(rng);
        const int32_t yg = coord(rng);
        // Both end cells are freed before either search runs, so a missing path can only mean that
        // no route joins them.
        MotionGrid_ClearCell(g, xs / 10, ys / 10);
        MotionGrid_ClearCell(g, xg / 10, yg / 10);
        const int32_t shortest = ShortestSteps(g, kSize, kSize, xs / 10, ys / 10, xg / 10, yg / 10);

        CPath path;
        const bool found = MotionGrid_Path(g, &path, xs, ys, xg, yg, false);
        EXPECT_EQ(found, shortest >= 0);
        if (found)
        {
            // Start and goal in one cell still give two points.
            EXPECT_EQ(CheckPath(path, g, xs, ys, xg, yg), std::max(shortest, 1));
        }
        CPath diagonal;
        // A diagonal step needs both cells beside it free, so two straight steps can replace it.
        // Allowing diagonals therefore never makes a further goal reachable, and the way is never
        // longer.
        EXPECT_EQ(MotionGrid_Path(g, &diagonal, xs, ys, xg, yg, true), found);
        if (found)
        {
            EXPECT_LE(CheckPath(diagonal, g, xs, ys, xg, yg), std::max(shortest, 1));
        }
        ExpectOnlyFreeOrBlocked(g, kSize, kSize);
    }
}

TEST_F(MotionGrid, LargeGridsOutgrowTheFirstQueue)
{
    const int32_t g = Make(0, 0, 100, 100, 4, 4);
    CPath path;
    ASSERT_TRUE(MotionGrid_Path(g, &path, 0, 0, 399, 399, false));
    // 399 / 4 is 99, so the goal cell is (99, 99): 99 steps across and 99 down, plus the start
    // point.
    EXPECT_EQ(path.GetPointCount(), 198 + 1);
    ASSERT_TRUE(MotionGrid_Path(g, &path, 0, 0, 399, 399, true));
    EXPECT_EQ(path.GetPointCount(), 99 + 1);
    // Covering 99 columns and 99 rows in 99 steps leaves no choice but a diagonal each time, so
    // point i is the centre of cell (i, i); point 1 is at (6, 6).
    for (int32_t i = 1; i + 1 < path.GetPointCount(); ++i)
    {
        EXPECT_EQ(path.GetPoint(i).x, i * 4 + 2);
        EXPECT_EQ(path.GetPoint(i).y, i * 4 + 2);
    }
}

}  // namespace motion_grid_test
