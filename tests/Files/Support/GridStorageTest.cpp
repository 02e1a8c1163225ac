// Grids as storage: sizing, cell operations, disks, region copies, reductions, searches, sort,
// shuffle and the checked and unchecked cell entries.
#include "DSTestSupport.h"
#include "Platform/Random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace grid_storage_test
{

using namespace dstest;

namespace
{

// The cells row by row: "a b c / d e f".
std::string Rows(const CDS_Grid& grid)
{
    // y is the outer loop, so each group between slashes is one row. A 3 by 3 grid filled by
    // Number reads "0 10 20 / 1 11 21 / 2 12 22".
    std::string text;
    for (int y = 0; y < grid.height; ++y)
    {
        if (y > 0)
        {
            text += " / ";
        }
        for (int x = 0; x < grid.width; ++x)
        {
            text += (x > 0 ? " " : "") + Describe(*grid.Cell(x, y));
        }
    }
    return text;
}

// Cell (x, y) holds 10 * x + y.
void Number(CDS_Grid& grid)
{
    // The tens give the column and the units the row, so a misplaced cell shows where it came
    // from. The values are distinct only while the grid is at most 10 cells high.
    for (int x = 0; x < grid.width; ++x)
    {
        for (int y = 0; y < grid.height; ++y)
        {
            const RValue v = Real(10 * x + y);
            grid.StoreCell(grid.Cell(x, y), &v);
        }
    }
}

}  // namespace

TEST_F(DataStructures, GridCellsAreRowsOfConstantY)
{
    CDS_Grid grid(3, 2);
    EXPECT_EQ(Rows(grid), "0 0 0 / 0 0 0");
    // Cells lie row after row, so the index is y * width + x, here 1 * 3 + 2 = 5.
    EXPECT_EQ(grid.Cell(2, 1), &grid.cells[5]);

    CDS_Grid square(3, 3);
    Number(square);
    Held text("released");
    square.StoreCell(square.Cell(2, 0), text.get());
    // One reference belongs to the Held value and one to the cell.
    EXPECT_EQ(text.get()->str->refCount, 2);
    // Going from 3 by 3 to 2 by 4 keeps each remaining value at its own (x, y), although its index
    // changes with the width. The new row is filled with 0.
    square.Resize(2, 4);
    EXPECT_EQ(Rows(square), "0 10 / 1 11 / 2 12 / 0 0");
    EXPECT_EQ(text.get()->str->refCount, 1) << "column 2 was released";

    // A grid without columns has no cell storage, yet it keeps the height it was given.
    square.SetSize(0, 5);
    EXPECT_EQ(square.cells, nullptr);
    EXPECT_EQ(square.height, 5);
}

TEST_F(DataStructures, GridAddConcatenatesTextsAndOtherwiseAddsOrSets)
{
    struct Case
    {
        RValue cell;
        RValue value;
        int op;
        std::string after;
    };
    // The table below holds plain copies of these values without references of their own, so the
    // owners have to outlive it.
    Held ab("ab"), cd("cd"), x("x");
    // Adding joins two texts, adds two numbers, and replaces the cell when a text meets a number.
    // Multiplying changes the cell only when both sides are numbers. An operation code outside the
    // known ones, here 7, leaves the cell alone. Int32 5 plus bool 1 gives "6" and not "int32 6",
    // so the sum is stored as a real.
    const Case cases[] = {
        {*cd.get(), *ab.get(), kDSGridAdd, "\"cdab\""},
        {*cd.get(), Real(1), kDSGridAdd, "1"},
        {Real(5), *x.get(), kDSGridAdd, "\"x\""},
        {Real(5), Real(2), kDSGridAdd, "7"},
        {Int32(5), Bool(true), kDSGridAdd, "6"},
        {*cd.get(), Real(2), kDSGridMultiply, "\"cd\""},
        {Real(5), *x.get(), kDSGridMultiply, "5"},
        {Real(5), Real(3), kDSGridMultiply, "15"},
        {Real(5), Real(3), 7, "5"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << Describe(c.cell) << " op " << c.op << " " << Describe(c.value));
        // A new grid for each case keeps one result from feeding the next.
        CDS_Grid grid(1, 1);
        grid.StoreCell(grid.Cell(0, 0), &c.cell);
        grid.ApplyOp(c.op, grid.Cell(0, 0), &c.value);
        EXPECT_EQ(Describe(*grid.Cell(0, 0)), c.after);
    }
    // Adding to an undefined cell raises the number conversion's error.
    CDS_Grid grid(1, 1);
    RValue undefined{};
    SetUndefined(&undefined);
    grid.StoreCell(grid.Cell(0, 0), &undefined);
    const RValue one = Real(1);
    EXPECT_EQ(ErrorOf([&] { grid.ApplyOp(kDSGridAdd, grid.Cell(0, 0), &one); }),
              "REAL argument incorrect type undefined");
}

TEST_F(DataStructures, GridConcatenationStopsAtACharacterBoundary)
{
    // 1,022 bytes, then a two-byte character: the character would end at byte 1,024.
    const std::string head(1022, 'a');
    Held left(head.c_str());
    Held right("\xC3\xA9tail");
    CDS_Grid grid(1, 1);
    grid.StoreCell(grid.Cell(0, 0), left.get());
    // Nothing of the right text is added, not even the one-byte letters after its first character:
    // joining stops at the first character that does not fit, and 1,022 + 2 is over the limit of
    // 1,023 bytes.
    grid.ApplyOp(kDSGridAdd, grid.Cell(0, 0), right.get());
    EXPECT_EQ(std::string(GetValueString(grid.Cell(0, 0))), head);

    Held one("b");
    // The cell is set back to the 1,022 bytes. The first "b" fills it to 1,023 and the second
    // finds no room.
    grid.StoreCell(grid.Cell(0, 0), left.get());
    grid.ApplyOp(kDSGridAdd, grid.Cell(0, 0), one.get());
    grid.ApplyOp(kDSGridAdd, grid.Cell(0, 0), one.get());
    EXPECT_EQ(std::string(GetValueString(grid.Cell(0, 0))), head + "b") << "1,023 bytes at most";
}

TEST_F(DataStructures, GridDiskCoversTheCellsWithinTheRadius)
{
    struct Case
    {
        double cx, cy, r;
        std::string cells;
    };
    const std::string z = "0 0 0 0 0";
    // A cell counts when its distance from the centre is at most r. With r 1 the diagonal
    // neighbours, about 1.41 away, stay out; with r 1.5 they are in. A centre of 2.5 with r 0 hits
    // no cell, as the nearest is 0.5 away. A negative radius covers nothing, which a test on
    // squared distances alone would miss, since (-1) * (-1) is 1. Cells beyond the edge are
    // skipped.
    const Case cases[] = {
        {2, 2, 1, z + " / 0 0 1 0 0 / 0 1 1 1 0 / 0 0 1 0 0 / " + z},
        {2, 2, 0, z + " / " + z + " / 0 0 1 0 0 / " + z + " / " + z},
        {2.5, 2, 0, z + " / " + z + " / " + z + " / " + z + " / " + z},
        {2, 2, -1, z + " / " + z + " / " + z + " / " + z + " / " + z},
        {0, 1, 1.5, "1 1 0 0 0 / 1 1 0 0 0 / 1 1 0 0 0 / " + z + " / " + z},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.cx << "," << c.cy << " r " << c.r);
        CDS_Grid grid(5, 5);
        const RValue one = Real(1);
        grid.ApplyDisk(kDSGridSet, c.cx, c.cy, c.r, &one);
        EXPECT_EQ(Rows(grid), c.cells);
    }
}

TEST_F(DataStructures, GridRegionCopyOntoItselfReadsEverySourceCellFirst)
{
    struct Case
    {
        int x1, y1, x2, y2, xpos, ypos;
    };
    // The shifts go right, up and left, and diagonally both ways, so no single scan direction is
    // right for all of them. One case gives its corners in reverse order, and two have negative
    // targets that put part of the region outside the grid.
    const Case cases[] = {
        {0, 0, 2, 2, 1, 0},  {1, 1, 3, 3, 0, 0}, {0, 0, 3, 3, 1, 1},
        {1, 0, 3, 3, -1, 0}, {3, 3, 0, 0, 0, 1}, {0, 0, 1, 1, -3, -3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2
                                        << " to " << c.xpos << "," << c.ypos);
        CDS_Grid inPlace(4, 4);
        Number(inPlace);
        CDS_Grid copy(4, 4);
        copy.CopyFrom(&inPlace);
        // The expected grid is filled from a separate copy, where the order of reading and writing
        // cannot matter. In place, a simple ascending loop for the first case would write 0 to (1,
        // 0) and then copy that 0 to (2, 0) instead of the original 10.
        CDS_Grid expected(4, 4);
        expected.CopyFrom(&inPlace);
        expected.ApplyGridRegion(kDSGridSet, &copy, c.x1, c.y1, c.x2, c.y2, c.xpos, c.ypos);
        inPlace.ApplyGridRegion(kDSGridSet, &inPlace, c.x1, c.y1, c.x2, c.y2, c.xpos, c.ypos);
        EXPECT_EQ(Rows(inPlace), Rows(expected));
    }

    // A one-row source far to the right: exactly that row lands, the rest is skipped.
    CDS_Grid source(3, 3);
    Number(source);
    CDS_Grid wide(10, 2);
    // Row 1 of the source is 1, 11, 21. They are aimed at x 8, 9 and 10, and the last falls
    // outside a grid 10 cells wide.
    wide.ApplyGridRegion(kDSGridSet, &source, 0, 1, 2, 1, 8, 1);
    EXPECT_EQ(Rows(wide), "0 0 0 0 0 0 0 0 0 0 / 0 0 0 0 0 0 0 0 1 11");
    // The same copy with add doubles what landed: 1 + 1 = 2 and 11 + 11 = 22.
    wide.ApplyGridRegion(kDSGridAdd, &source, 0, 1, 2, 1, 8, 1);
    EXPECT_EQ(Rows(wide), "0 0 0 0 0 0 0 0 0 0 / 0 0 0 0 0 0 0 0 2 22");
    // A target column far beyond the grid has to be skipped without touching a cell.
    wide.ApplyGridRegion(kDSGridSet, &source, 0, 0, 0, 0, 2000000000, 1);
    EXPECT_EQ(Rows(wide), "0 0 0 0 0 0 0 0 0 0 / 0 0 0 0 0 0 0 0 2 22");
}

TEST_F(DataStructures, GridReductionsAndSearchesScanColumnByColumn)
{
    CDS_Grid grid(3, 1);
    Held a("a");
    const RValue three = Real(3), five = Real(5);
    grid.StoreCell(grid.Cell(0, 0), &three);
    grid.StoreCell(grid.Cell(1, 0), a.get());
    grid.StoreCell(grid.Cell(2, 0), &five);
    {
        DebugLog log;
        RValue best{};
        SetUndefined(&best);
        // The whole log is compared, so one call prints the warning once, even though the text has
        // a number on both sides.
        grid.GetMax(&best, 0, 0, 2, 0);
        EXPECT_EQ(Describe(best), "5");
        EXPECT_EQ(log.Text(),
                  "Warning:: ds_grid_get_max called on grid with mix of strings and numerical "
                  "values\n");
        g_indexChecking = false;
        // "a" is "greater" from either side, so it replaces 3 as the minimum, and 5 replaces it.
        grid.GetDiskMin(&best, 1, 0, 5);
        EXPECT_EQ(Describe(best), "5");
        EXPECT_EQ(log.Text().find("ds_grid_get_disk_min"), std::string::npos) << "silent";
        g_indexChecking = true;
        RValue untouched = Real(42);
        // The result is not written when no cell is covered, so a caller has to set it beforehand.
        grid.GetMin(&untouched, 5, 5, 9, 9);
        EXPECT_EQ(Describe(untouched), "42") << "an area without cells";
    }

    Held x("x");
    const RValue two = Real(2), four = Real(4);
    grid.StoreCell(grid.Cell(0, 0), &two);
    grid.StoreCell(grid.Cell(1, 0), x.get());
    grid.StoreCell(grid.Cell(2, 0), &four);
    // The means and the disk sum leave the text out of both total and count: (2 + 4) / 2 = 3,
    // where dividing by all three cells would give 2. An area without cells gives 0 instead of a
    // division by zero.
    EXPECT_EQ(grid.GetMean(0, 0, 2, 0), 3.0);
    EXPECT_EQ(grid.GetDiskSum(1, 0, 1), 6.0);
    EXPECT_EQ(grid.GetDiskMean(1, 0, 1), 3.0);
    EXPECT_EQ(grid.GetMean(7, 7, 8, 8), 0.0);
    // The sum over a rectangle, unlike the disk sum above, raises an error when it meets a text.
    EXPECT_EQ(ErrorOf([&] { grid.GetSum(0, 0, 2, 0); }),
              "(null) argument 1 incorrect type (string) expecting a Number (VKGR)");

    CDS_Grid search(5, 5);
    const RValue seven = Real(7);
    search.StoreCell(search.Cell(4, 0), &seven);
    search.StoreCell(search.Cell(1, 3), &seven);
    // The scan finishes column 1 before it reaches column 4, so it finds (1, 3) first. A scan by
    // rows would have met (4, 0) first and answered x 4, y 0.
    EXPECT_EQ(search.ValueX(0, 0, 4, 4, &seven), 1);
    EXPECT_EQ(search.ValueY(0, 0, 4, 4, &seven), 3);
    EXPECT_EQ(search.ValueDiskX(4, 0, 0.5, &seven), 4);
    const RValue eight = Real(8);
    EXPECT_EQ(search.ValueX(0, 0, 4, 4, &eight), -1);
    EXPECT_FALSE(search.ValueExists(0, 0, 4, 4, &eight));
    // (1, 3) is exactly 1 away from the centre (1, 2), and the edge of the disk counts.
    EXPECT_TRUE(search.ValueDiskExists(1, 2, 1, &seven));
}

TEST_F(DataStructures, GridSortMovesWholeRowsByOneColumn)
{
    CDS_Grid grid(2, 4);
    // 1 and 1.5 differ by less than one, so a comparison that cut the difference to an integer
    // would take them as equal.
    const double keys[] = {3, 1, 4, 1.5};
    for (int y = 0; y < 4; ++y)
    {
        const RValue key = Real(keys[y]);
        // The tag remembers the row a key started in, which shows that both cells of a row move
        // together.
        const RValue tag = Real(100 + y);
        grid.StoreCell(grid.Cell(0, y), &key);
        grid.StoreCell(grid.Cell(1, y), &tag);
    }
    grid.SortColumn(0, 1);
    EXPECT_EQ(Rows(grid), "1 101 / 1.5 103 / 3 100 / 4 102");
    grid.SortColumn(1, -1);
    EXPECT_EQ(Rows(grid), "1.5 103 / 4 102 / 1 101 / 3 100");
    const std::string before = Rows(grid);
    // Columns -1 and 2 lie just outside a grid two cells wide, and sorting by them changes
    // nothing.
    grid.SortColumn(-1, 1);
    grid.SortColumn(2, 1);
    EXPECT_EQ(Rows(grid), before);
}

TEST_F(DataStructures, GridShuffleDrawsFourNumbersPerRound)
{
    Random_SetSeed(9);
    CDS_Grid one(1, 1);
    const RValue v = Real(6);
    one.StoreCell(one.Cell(0, 0), &v);
    one.Shuffle();
    const RandomState after = Random_GetState();
    Random_SetSeed(9);
    // Both runs start from seed 9, so their generator positions can be compared. The 32 draws are
    // eight rounds of four, made even for a single cell that has nowhere to go. A different number
    // of draws would shift the random numbers that follow in a game.
    for (int i = 0; i < 32; ++i)
    {
        Random_Next();
    }
    EXPECT_EQ(Random_GetState().index, after.index);
    EXPECT_EQ(Rows(one), "6");
}

TEST_F(DataStructures, CheckedCellAccessPrintsItsMessagesAndUncheckedAccessIsSilent)
{
    const int32_t handle = DS_GridCreate(3, 2);
    const RValue nine = Real(9);
    DebugLog log;
    RValue result = Real(1);
    // The result starts as 1, so finding undefined shows that a failed read overwrites it.
    DS_GridGet(&result, handle, -1, 0);
    EXPECT_EQ(Describe(result), "undefined");
    DS_GridSet(handle, 3, 0, &nine);
    // This write is inside the grid and adds nothing to the log, which holds just the two lines
    // for [-1,0] and [3,0].
    DS_GridSet(handle, 2, 1, &nine);
    EXPECT_EQ(log.Text(), "Grid " + std::to_string(handle) +
                              ", index out of bounds reading [-1,0] - size is [3,2]\nGrid " +
                              std::to_string(handle) +
                              ", index out of bounds writing [3,0] - size is [3,2]\n");
    DS_GridGet(&result, handle, 2, 1);
    EXPECT_EQ(Describe(result), "9");
    EXPECT_EQ(ErrorOf([&] { DS_GridGet(&result, handle + 1, 0, 0); }),
              "Data structure with index does not exist.");

    // With checking off, the same mistakes neither print nor raise, but the bounds still hold: bad
    // writes are dropped and bad reads give undefined.
    g_indexChecking = false;
    const std::string logged = log.Text();
    DS_GridSet(handle, 0, 2, &nine);
    DS_GridSet(handle + 7, 0, 0, &nine);
    // Each coordinate has to be tested by itself. The combined index, -1 * 3 + 3 = 0, would pass
    // as the first cell.
    DS_GridGet(&result, handle, 3, -1);
    EXPECT_EQ(Describe(result), "undefined");
    EXPECT_EQ(ErrorOf([&] { DS_GridGet(&result, -4, 0, 0); }), "");
    EXPECT_EQ(log.Text(), logged);
    EXPECT_EQ(Rows(*DS_GridTable().Get(handle)), "0 0 0 / 0 0 9");
}

}  // namespace grid_storage_test
