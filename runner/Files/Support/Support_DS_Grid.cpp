// Grids: sizing, the set/add/multiply cell operations over cells, rectangles, disks and regions
// of another grid, the reductions and searches, column sort and shuffle.
//
// Rectangles are two corners in either order, clipped to the grid; disks are the cells whose
// integer coordinates lie within the radius of the centre (boundary included). Every scan visits
// x in the outer loop and y in the inner loop, both ascending.
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Files/Support/Support_DS_Internal.h"
#include "Platform/ComparisonSort.h"
#include "Platform/Random.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <vector>

namespace runner
{

namespace
{

// Longest text an add of two strings leaves in a cell, in bytes.
constexpr int kConcatLimit = 1023;

int64_t CellCount(int width, int height)
{
    return width > 0 && height > 0 ? int64_t{width} * height : 0;
}

// The clipped inclusive range of an axis, lo > hi when empty.
struct Span
{
    int lo;
    int hi;
};

Span ClipRange(int a, int b, int size)
{
    return {std::max(0, std::min(a, b)), std::min(size - 1, std::max(a, b))};
}

// The disk's search range on an axis: floor(c - r) to ceil(c + r), clipped; empty for a negative
// or NaN radius or a centre that is not a number.
Span DiskRange(double c, double r, int size)
{
    if (!(r >= 0.0) || std::isnan(c))
    {
        return {0, -1};
    }
    const double lo = std::max(0.0, std::floor(c - r));
    const double hi = std::min(static_cast<double>(size) - 1.0, std::ceil(c + r));
    if (!(lo <= hi))
    {
        return {0, -1};
    }
    return {static_cast<int>(lo), static_cast<int>(hi)};
}

// Calls visit(x, y) for the cells of a rectangle in scan order until it answers false.
template <typename Visit>
void ForRectangle(const CDS_Grid& grid, int x1, int y1, int x2, int y2, Visit&& visit)
{
    const Span xs = ClipRange(x1, x2, grid.width);
    const Span ys = ClipRange(y1, y2, grid.height);
    for (int x = xs.lo; x <= xs.hi; ++x)
    {
        for (int y = ys.lo; y <= ys.hi; ++y)
        {
            if (!visit(x, y))
            {
                return;
            }
        }
    }
}

template <typename Visit>
void ForDisk(const CDS_Grid& grid, double cx, double cy, double r, Visit&& visit)
{
    const Span xs = DiskRange(cx, r, grid.width);
    const Span ys = DiskRange(cy, r, grid.height);
    const double r2 = r * r;
    for (int x = xs.lo; x <= xs.hi; ++x)
    {
        for (int y = ys.lo; y <= ys.hi; ++y)
        {
            const double dx = x - cx;
            const double dy = y - cy;
            if (dx * dx + dy * dy <= r2 && !visit(x, y))
            {
                return;
            }
        }
    }
}

bool IsExactString(const RValue* value)
{
    return value->kind == kKindString;
}

// A number of a cell or operand: its double when the kind word is 0, else ValueToReal.
double NumberOf(const RValue* value)
{
    return value->kind == kKindReal ? value->real : ValueToReal(value);
}

// The length of a + b cut to the concatenation limit, at a code-point boundary.
int ConcatLength(const char* a, int aLength, const char* b, int bLength)
{
    const int64_t total = int64_t{aLength} + bLength;
    if (total <= kConcatLimit)
    {
        return static_cast<int>(total);
    }
    int cut = kConcatLimit;
    const auto byteAt = [&](int i) {
        return static_cast<unsigned char>(i < aLength ? a[i] : b[i - aLength]);
    };
    while (cut > 0 && (byteAt(cut) & 0xC0) == 0x80)
    {
        --cut;
    }
    return cut;
}

// The best cell of an area by the comparison (maximum: sign -1, minimum: +1); the mixed-kinds
// warning names the built-in.
template <typename ForArea>
void SelectCell(RValue* result, ForArea&& forArea, int sign, const char* builtinName)
{
    const RValue* best = nullptr;
    bool mixed = false;
    forArea([&](const RValue* cell) {
        if (best == nullptr)
        {
            best = cell;
            return;
        }
        if (g_indexChecking && IsExactString(best) != IsExactString(cell))
        {
            mixed = true;
        }
        if (ds::Compare(best, cell) * sign > 0)
        {
            best = cell;
        }
    });
    if (mixed)
    {
        DebugPrintf("Warning:: %s called on grid with mix of strings and numerical values\n",
                    builtinName);
    }
    if (best != nullptr)
    {
        AssignValue(result, best);
    }
}

// The sum and count of the cells of an area whose kind word is 0 (plain numbers).
struct Totals
{
    double sum = 0.0;
    int64_t n = 0;
    double Mean() const { return n > 0 ? sum / static_cast<double>(n) : 0.0; }
};

template <typename ForArea>
Totals NumberTotalsOf(const CDS_Grid& grid, ForArea&& forArea)
{
    Totals totals;
    forArea([&](int x, int y) {
        const RValue* cell = grid.Cell(x, y);
        if (cell->kind == kKindReal)
        {
            totals.sum += cell->real;
            ++totals.n;
        }
        return true;
    });
    return totals;
}

}  // namespace

// ---- Sizing, copying, clearing ---------------------------------------------------------------

CDS_Grid::CDS_Grid(int newWidth, int newHeight)
{
    SetSize(newWidth, newHeight);
}

CDS_Grid::~CDS_Grid()
{
    ds::ReleaseRange(cells, 0, CellCount(width, height), kKindUndefined);
    RUNNER_FREE(cells);
    cells = nullptr;
    width = 0;
    height = 0;
    DS_DetachProxy(proxy);
}

void CDS_Grid::SetSize(int newWidth, int newHeight)
{
    ds::ReleaseRange(cells, 0, CellCount(width, height), kKindUndefined);
    const int64_t n = CellCount(newWidth, newHeight);
    cells = ds::Resize(cells, n);
    if (n > 0)
    {
        std::memset(static_cast<void*>(cells), 0, sizeof(RValue) * static_cast<size_t>(n));
    }
    width = newWidth;
    height = newHeight;
}

void CDS_Grid::Resize(int newWidth, int newHeight)
{
    const int64_t n = CellCount(newWidth, newHeight);
    RValue* fresh =
        n > 0 ? static_cast<RValue*>(RUNNER_ALLOC_CLEAR(sizeof(RValue) * uint64_t(n))) : nullptr;
    const int keepWidth = std::min(width, newWidth);
    const int keepHeight = std::min(height, newHeight);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            RValue* old = Cell(x, y);
            if (x < keepWidth && y < keepHeight)
            {
                // The value moves with its references; nothing is counted twice.
                fresh[int64_t{y} * newWidth + x] = *old;
            }
            else
            {
                ds::Release(old, kKindUndefined);
            }
        }
    }
    RUNNER_FREE(cells);
    cells = fresh;
    width = newWidth;
    height = newHeight;
}

void CDS_Grid::CopyFrom(const CDS_Grid* source)
{
    if (source == nullptr || source == this)
    {
        return;
    }
    SetSize(source->width, source->height);
    DS_ShareProxy(proxy, source->proxy, kDSFamilyGrid, this);
    ds::CopyRange(cells, source->cells, CellCount(width, height), proxy);
}

void CDS_Grid::StoreCell(RValue* cell, const RValue* value)
{
    DS_PrepareProxy(proxy, kDSFamilyGrid, this, value);
    DS_StoreCopy(cell, value, proxy);
}

void CDS_Grid::Clear(const RValue* value)
{
    for (int x = 0; x < width; ++x)
    {
        for (int y = 0; y < height; ++y)
        {
            StoreCell(Cell(x, y), value);
        }
    }
}

// ---- Cell operations -------------------------------------------------------------------------

void CDS_Grid::ApplyOp(int op, RValue* cell, const RValue* value)
{
    const uint32_t cellKind = GetValueKind(cell);
    const uint32_t valueKind = GetValueKind(value);
    switch (op)
    {
        case kDSGridSet:
            StoreCell(cell, value);
            return;
        case kDSGridAdd:
        {
            if (IsExactString(cell) && IsExactString(value))
            {
                const char* a = GetValueString(cell);
                const char* b = GetValueString(value);
                const int aLength = static_cast<int>(std::strlen(a));
                const int bLength = static_cast<int>(std::strlen(b));
                const int length = ConcatLength(a, aLength, b, bLength);
                StringRef* text = StringRef::CreateOfLength(length);
                const int fromA = std::min(aLength, length);
                std::memcpy(text->text, a, static_cast<size_t>(fromA));
                std::memcpy(text->text + fromA, b, static_cast<size_t>(length - fromA));
                text->text[length] = '\0';
                ds::Release(cell, kKindUndefined);
                cell->str = text;
                cell->kind = kKindString;
                return;
            }
            if (cellKind == kKindString || valueKind == kKindString || cellKind == kKindObject ||
                valueKind == kKindObject)
            {
                StoreCell(cell, value);
                return;
            }
            const double sum = NumberOf(cell) + NumberOf(value);
            ds::Release(cell, kKindReal);
            cell->real = sum;
            return;
        }
        case kDSGridMultiply:
        {
            if (cellKind == kKindString || valueKind == kKindString)
            {
                return;
            }
            const double product = NumberOf(cell) * NumberOf(value);
            ds::Release(cell, kKindReal);
            cell->real = product;
            return;
        }
        default:
            return;
    }
}

void CDS_Grid::SetCell(int gridIndex, int op, int x, int y, const RValue* value)
{
    if (!Inside(x, y))
    {
        DebugPrintf("Grid %d, index out of bounds writing [%d,%d] - size is [%d,%d]\n", gridIndex,
                    x, y, width, height);
        return;
    }
    ApplyOp(op, Cell(x, y), value);
}

void CDS_Grid::ApplyRegion(int op, int x1, int y1, int x2, int y2, const RValue* value)
{
    ForRectangle(*this, x1, y1, x2, y2, [&](int x, int y) {
        ApplyOp(op, Cell(x, y), value);
        return true;
    });
}

void CDS_Grid::ApplyDisk(int op, double cx, double cy, double r, const RValue* value)
{
    ForDisk(*this, cx, cy, r, [&](int x, int y) {
        ApplyOp(op, Cell(x, y), value);
        return true;
    });
}

void CDS_Grid::ApplyGridRegion(int op, const CDS_Grid* source, int x1, int y1, int x2, int y2,
                               int xpos, int ypos)
{
    const Span xs = ClipRange(x1, x2, source->width);
    const Span ys = ClipRange(y1, y2, source->height);
    // A negative destination corner skips the source columns (rows) that would land before it.
    const int64_t sx1 = int64_t{xs.lo} + (xpos < 0 ? -int64_t{xpos} : 0);
    const int64_t sy1 = int64_t{ys.lo} + (ypos < 0 ? -int64_t{ypos} : 0);
    const int64_t dx = std::max(0, xpos);
    const int64_t dy = std::max(0, ypos);
    if (sx1 > xs.hi || sy1 > ys.hi)
    {
        return;
    }
    DS_ShareProxy(proxy, source->proxy, kDSFamilyGrid, this);
    // Reading ahead of the writes keeps an overlapping copy inside one grid exact.
    const bool columnsDown = dx > sx1;
    const bool rowsDown = dy > sy1;
    const int64_t columns = xs.hi - sx1 + 1;
    const int64_t rows = ys.hi - sy1 + 1;
    for (int64_t i = 0; i < columns; ++i)
    {
        const int64_t sx = columnsDown ? xs.hi - i : sx1 + i;
        const int64_t tx = dx + sx - sx1;
        if (tx >= width)
        {
            continue;
        }
        for (int64_t j = 0; j < rows; ++j)
        {
            const int64_t sy = rowsDown ? ys.hi - j : sy1 + j;
            const int64_t ty = dy + sy - sy1;
            if (ty >= height)
            {
                continue;
            }
            ApplyOp(op, Cell(static_cast<int>(tx), static_cast<int>(ty)),
                    source->Cell(static_cast<int>(sx), static_cast<int>(sy)));
        }
    }
}

// ---- Reductions and searches -----------------------------------------------------------------

void CDS_Grid::GetMax(RValue* result, int x1, int y1, int x2, int y2) const
{
    SelectCell(
        result,
        [&](auto&& take) {
            ForRectangle(*this, x1, y1, x2, y2, [&](int x, int y) {
                take(Cell(x, y));
                return true;
            });
        },
        -1, "ds_grid_get_max");
}

void CDS_Grid::GetMin(RValue* result, int x1, int y1, int x2, int y2) const
{
    SelectCell(
        result,
        [&](auto&& take) {
            ForRectangle(*this, x1, y1, x2, y2, [&](int x, int y) {
                take(Cell(x, y));
                return true;
            });
        },
        1, "ds_grid_get_min");
}

void CDS_Grid::GetDiskMax(RValue* result, double cx, double cy, double r) const
{
    SelectCell(
        result,
        [&](auto&& take) {
            ForDisk(*this, cx, cy, r, [&](int x, int y) {
                take(Cell(x, y));
                return true;
            });
        },
        -1, "ds_grid_get_disk_max");
}

void CDS_Grid::GetDiskMin(RValue* result, double cx, double cy, double r) const
{
    SelectCell(
        result,
        [&](auto&& take) {
            ForDisk(*this, cx, cy, r, [&](int x, int y) {
                take(Cell(x, y));
                return true;
            });
        },
        1, "ds_grid_get_disk_min");
}

double CDS_Grid::GetMean(int x1, int y1, int x2, int y2) const
{
    return NumberTotalsOf(*this, [&](auto&& visit) { ForRectangle(*this, x1, y1, x2, y2, visit); })
        .Mean();
}

double CDS_Grid::GetSum(int x1, int y1, int x2, int y2) const
{
    double sum = 0.0;
    ForRectangle(*this, x1, y1, x2, y2, [&](int x, int y) {
        sum += GetArgReal(Cell(x, y), 0);
        return true;
    });
    return sum;
}

double CDS_Grid::GetDiskMean(double cx, double cy, double r) const
{
    return NumberTotalsOf(*this, [&](auto&& visit) { ForDisk(*this, cx, cy, r, visit); }).Mean();
}

double CDS_Grid::GetDiskSum(double cx, double cy, double r) const
{
    return NumberTotalsOf(*this, [&](auto&& visit) { ForDisk(*this, cx, cy, r, visit); }).sum;
}

namespace
{

// The first cell of an area equal to the value, as (x, y); (-1, -1) when none.
struct Found
{
    int x = -1;
    int y = -1;
};

template <typename ForArea>
Found FindValue(const CDS_Grid& grid, ForArea&& forArea, const RValue* value)
{
    Found found;
    forArea([&](int x, int y) {
        if (ds::Equal(grid.Cell(x, y), value))
        {
            found = {x, y};
            return false;
        }
        return true;
    });
    return found;
}

}  // namespace

bool CDS_Grid::ValueExists(int x1, int y1, int x2, int y2, const RValue* value) const
{
    return ValueX(x1, y1, x2, y2, value) >= 0;
}

int CDS_Grid::ValueX(int x1, int y1, int x2, int y2, const RValue* value) const
{
    return FindValue(
               *this, [&](auto&& visit) { ForRectangle(*this, x1, y1, x2, y2, visit); }, value)
        .x;
}

int CDS_Grid::ValueY(int x1, int y1, int x2, int y2, const RValue* value) const
{
    return FindValue(
               *this, [&](auto&& visit) { ForRectangle(*this, x1, y1, x2, y2, visit); }, value)
        .y;
}

bool CDS_Grid::ValueDiskExists(double cx, double cy, double r, const RValue* value) const
{
    return ValueDiskX(cx, cy, r, value) >= 0;
}

int CDS_Grid::ValueDiskX(double cx, double cy, double r, const RValue* value) const
{
    return FindValue(
               *this, [&](auto&& visit) { ForDisk(*this, cx, cy, r, visit); }, value)
        .x;
}

int CDS_Grid::ValueDiskY(double cx, double cy, double r, const RValue* value) const
{
    return FindValue(
               *this, [&](auto&& visit) { ForDisk(*this, cx, cy, r, visit); }, value)
        .y;
}

// ---- Rearranging -----------------------------------------------------------------------------

void CDS_Grid::SortColumn(int column, int direction)
{
    if (column < 0 || column >= width || height <= 0)
    {
        return;
    }
    std::vector<int> rows(static_cast<size_t>(height));
    std::iota(rows.begin(), rows.end(), 0);
    ComparisonSort(rows, [&](int p, int q) {
        return ds::Compare(Cell(column, p), Cell(column, q)) * direction < 0;
    });
    auto* sorted =
        static_cast<RValue*>(RUNNER_ALLOC(sizeof(RValue) * uint64_t(CellCount(width, height))));
    for (int j = 0; j < height; ++j)
    {
        // Whole rows move as they are: no copies, no reference changes.
        std::memcpy(static_cast<void*>(&sorted[int64_t{j} * width]), Cell(0, rows[size_t(j)]),
                    sizeof(RValue) * size_t(width));
    }
    RUNNER_FREE(cells);
    cells = sorted;
}

void CDS_Grid::Shuffle()
{
    const int64_t rounds = CellCount(width, height) * 8;
    for (int64_t i = 0; i < rounds; ++i)
    {
        const int x1 = Random_Int(width);
        const int x2 = Random_Int(width);
        const int y1 = Random_Int(height);
        const int y2 = Random_Int(height);
        if (x1 != x2 || y1 != y2)
        {
            std::swap(*Cell(x1, y1), *Cell(x2, y2));
        }
    }
}

}  // namespace runner
