// The ds_grid_* built-ins. None takes "DsMutex". The neutral result after a bad handle is
// undefined, except ds_grid_width and ds_grid_height, which answer 0.
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Function/Function_DS_Internal.h"

namespace runner::dsfn
{

namespace
{

// Handlers reach the table through this one reference, so a handle made by ds_grid_create is
// looked up in the same place by the others.
DSHandleTable<CDS_Grid>& Grids()
{
    return DS_GridTable();
}

void F_GridCreate(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, DS_GridCreate(GetArgInt32(args, 0), GetArgInt32(args, 1)));
}

void F_GridDestroy(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    DestroyLive(Grids(), args);
}

// Argument 0 is the grid that gets overwritten and argument 1 the one read; a bad destination ends
// the call before the source is looked up.
void F_GridCopy(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    CopyStructure(Grids(), args);
}

void F_GridResize(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CDS_Grid* grid = Resolve(Grids(), args))
    {
        grid->Resize(GetArgInt32(args, 1), GetArgInt32(args, 2));
    }
}

void F_GridWidth(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // Written before the lookup because a failed Resolve skips the block below; on success the
    // real width replaces it.
    SetRealResult(result, 0.0);
    if (const CDS_Grid* grid = Resolve(Grids(), args))
    {
        SetRealResult(result, grid->width);
    }
}

void F_GridHeight(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, 0.0);
    if (const CDS_Grid* grid = Resolve(Grids(), args))
    {
        SetRealResult(result, grid->height);
    }
}

void F_GridClear(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CDS_Grid* grid = Resolve(Grids(), args))
    {
        // The fill value is handed over as a whole RValue, with no conversion to a number here.
        grid->Clear(&args[1]);
    }
}

// The checked write of args (grid, x, y, value); previous receives the old value.
bool WriteCell(const RValue* args, bool checked, RValue* previous = nullptr)
{
    // The handle goes on as a plain number, so the grid lookup happens inside DS_GridWrite and not
    // through Resolve.
    return DS_GridWrite(GetArgInt32(args, 0), GetArgInt32(args, 1), GetArgInt32(args, 2), &args[3],
                        checked, previous);
}

// Answers the new value, and only if the write reports success; otherwise the result is left
// alone. With 5 in the cell and 8 written, this form gives 8 and ds_grid_set_post gives 5.
void F_GridSetPre(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (WriteCell(args, true))
    {
        CopyOut(result, &args[3]);
    }
}

void F_GridSetPost(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // The result itself is the slot for the old value, so no copy is needed afterwards.
    WriteCell(args, true, result);
}

// ds_grid_add and ds_grid_multiply: the storage prints the writing message itself.
template <int Op>
void F_GridCellOp(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CDS_Grid* grid = Resolve(Grids(), args))
    {
        // The handle is passed beside the already resolved grid, since the storage has no other
        // source here for the number the script used.
        grid->SetCell(GetArgInt32(args, 0), Op, GetArgInt32(args, 1), GetArgInt32(args, 2),
                      &args[3]);
    }
}

// Op is a compile-time constant, so set, add and multiply share one body and differ only in the
// table row that names them. Corners are arguments 1 to 4 and the value is argument 5.
template <int Op>
void F_GridRegionOp(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CDS_Grid* grid = Resolve(Grids(), args))
    {
        grid->ApplyRegion(Op, GetArgInt32(args, 1), GetArgInt32(args, 2), GetArgInt32(args, 3),
                          GetArgInt32(args, 4), &args[5]);
    }
}

template <int Op>
void F_GridDiskOp(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CDS_Grid* grid = Resolve(Grids(), args))
    {
        grid->ApplyDisk(Op, GetArgReal(args, 1), GetArgReal(args, 2), GetArgReal(args, 3),
                        &args[4]);
    }
}

template <int Op>
void F_GridGridRegionOp(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // The changed grid is resolved before the source, so two bad handles raise one error, not two.
    CDS_Grid* grid = Resolve(Grids(), args, 0);
    if (grid == nullptr)
    {
        return;
    }
    // Both handles may name the same grid; grid and source then point at one object, and
    // ApplyGridRegion reads from the cells it is changing.
    if (const CDS_Grid* source = Resolve(Grids(), args, 1))
    {
        grid->ApplyGridRegion(Op, source, GetArgInt32(args, 2), GetArgInt32(args, 3),
                              GetArgInt32(args, 4), GetArgInt32(args, 5), GetArgInt32(args, 6),
                              GetArgInt32(args, 7));
    }
}

// ---- Reductions over rectangles and disks --------------------------------------------------

struct Rectangle
{
    // Corners are kept in the order given; nothing here swaps them when x1 is greater than x2.
    int x1, y1, x2, y2;
};

// Starts at index 1 because argument 0 is the grid handle. Callers resolve the handle first, so
// these arguments are not converted when it is bad.
Rectangle RectangleArgs(const RValue* args)
{
    return {GetArgInt32(args, 1), GetArgInt32(args, 2), GetArgInt32(args, 3), GetArgInt32(args, 4)};
}

struct Disk
{
    double x, y, r;
};

// Uses up arguments 1 to 3, which is why the disk searches take their value from index 4 and the
// rectangle searches from index 5.
Disk DiskArgs(const RValue* args)
{
    return {GetArgReal(args, 1), GetArgReal(args, 2), GetArgReal(args, 3)};
}

// The reductions follow one pattern: resolve the grid, gather the shape, let the storage compute.
// After a bad handle the result is not written here.
void F_GridGetSum(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (const CDS_Grid* grid = Resolve(Grids(), args))
    {
        const Rectangle r = RectangleArgs(args);
        SetRealResult(result, grid->GetSum(r.x1, r.y1, r.x2, r.y2));
    }
}

void F_GridGetMax(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (const CDS_Grid* grid = Resolve(Grids(), args))
    {
        const Rectangle r = RectangleArgs(args);
        // Maximum and minimum let the storage fill the result directly, so the kind of the answer
        // is decided there; sum and mean come back as numbers and are wrapped here.
        grid->GetMax(result, r.x1, r.y1, r.x2, r.y2);
    }
}

void F_GridGetMin(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (const CDS_Grid* grid = Resolve(Grids(), args))
    {
        const Rectangle r = RectangleArgs(args);
        grid->GetMin(result, r.x1, r.y1, r.x2, r.y2);
    }
}

void F_GridGetMean(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (const CDS_Grid* grid = Resolve(Grids(), args))
    {
        const Rectangle r = RectangleArgs(args);
        SetRealResult(result, grid->GetMean(r.x1, r.y1, r.x2, r.y2));
    }
}

void F_GridGetDiskSum(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (const CDS_Grid* grid = Resolve(Grids(), args))
    {
        const Disk d = DiskArgs(args);
        // The same steps as the rectangle sum, with fractional geometry passed through unrounded.
        SetRealResult(result, grid->GetDiskSum(d.x, d.y, d.r));
    }
}

void F_GridGetDiskMax(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (const CDS_Grid* grid = Resolve(Grids(), args))
    {
        const Disk d = DiskArgs(args);
        grid->GetDiskMax(result, d.x, d.y, d.r);
    }
}

void F_GridGetDiskMin(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (const CDS_Grid* grid = Resolve(Grids(), args))
    {
        const Disk d = DiskArgs(args);
        grid->GetDiskMin(result, d.x, d.y, d.r);
    }
}

void F_GridGetDiskMean(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (const CDS_Grid* grid = Resolve(Grids(), args))
    {
        const Disk d = DiskArgs(args);
        SetRealResult(result, grid->GetDiskMean(d.x, d.y, d.r));
    }
}

// The searched value goes in as an RValue pointer, so how it is compared with the cells, kinds
// included, is up to the storage.
void F_GridValueExists(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (const CDS_Grid* grid = Resolve(Grids(), args))
    {
        const Rectangle r = RectangleArgs(args);
        SetBoolResult(result, grid->ValueExists(r.x1, r.y1, r.x2, r.y2, &args[5]));
    }
}

// The x and y lookups are separate searches with nothing kept between them. A script that changes
// the grid between the two calls may get coordinates of different cells.
void F_GridValueX(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (const CDS_Grid* grid = Resolve(Grids(), args))
    {
        const Rectangle r = RectangleArgs(args);
        SetRealResult(result, grid->ValueX(r.x1, r.y1, r.x2, r.y2, &args[5]));
    }
}

void F_GridValueY(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (const CDS_Grid* grid = Resolve(Grids(), args))
    {
        const Rectangle r = RectangleArgs(args);
        SetRealResult(result, grid->ValueY(r.x1, r.y1, r.x2, r.y2, &args[5]));
    }
}

void F_GridValueDiskExists(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (const CDS_Grid* grid = Resolve(Grids(), args))
    {
        const Disk d = DiskArgs(args);
        // Index 4 holds the value here; reading index 5, as the rectangle form does, would go past
        // the five registered arguments.
        SetBoolResult(result, grid->ValueDiskExists(d.x, d.y, d.r, &args[4]));
    }
}

void F_GridValueDiskX(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (const CDS_Grid* grid = Resolve(Grids(), args))
    {
        const Disk d = DiskArgs(args);
        SetRealResult(result, grid->ValueDiskX(d.x, d.y, d.r, &args[4]));
    }
}

void F_GridValueDiskY(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (const CDS_Grid* grid = Resolve(Grids(), args))
    {
        const Disk d = DiskArgs(args);
        SetRealResult(result, grid->ValueDiskY(d.x, d.y, d.r, &args[4]));
    }
}

void F_GridShuffle(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CDS_Grid* grid = Resolve(Grids(), args))
    {
        grid->Shuffle();
    }
}

void F_GridWrite(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // The text form becomes a new string result; a bad handle leaves the result as it was.
    WriteStructure(Grids(), result, args);
}

void F_GridRead(RValue*, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    if (CDS_Grid* grid = Resolve(Grids(), args))
    {
        // Needs argc, unlike the other handlers here, because the legacy flag is an optional third
        // argument that may not be there to read.
        grid->ReadFromString(GetArgString(args, 1), LegacyArgument(argc, args));
    }
}

void F_GridSort(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CDS_Grid* grid = Resolve(Grids(), args))
    {
        // The script's flag becomes a signed direction for the storage: true gives 1, false gives
        // -1.
        grid->SortColumn(GetArgInt32(args, 1), GetArgBool(args, 2) ? 1 : -1);
    }
}

// Each row gives the script name, the handler and the argument count. The count has to cover the
// highest index the handler reads without testing argc: a region operation reads args[5] and has
// 6, a grid-region operation reads args[7] and has 8. Change a handler's layout and its row
// together.
constexpr BuiltinRow kGridRows[] = {
    {"ds_grid_create", F_GridCreate, 2},
    {"ds_grid_destroy", F_GridDestroy, 1},
    {"ds_grid_copy", F_GridCopy, 2},
    {"ds_grid_resize", F_GridResize, 3},
    {"ds_grid_width", F_GridWidth, 1},
    {"ds_grid_height", F_GridHeight, 1},
    {"ds_grid_clear", F_GridClear, 2},
    {"ds_grid_set", GridSetChecked, 4},
    {"ds_grid_set_pre", F_GridSetPre, 4},
    {"ds_grid_set_post", F_GridSetPost, 4},
    {"ds_grid_add", F_GridCellOp<kDSGridAdd>, 4},
    {"ds_grid_multiply", F_GridCellOp<kDSGridMultiply>, 4},
    {"ds_grid_set_region", F_GridRegionOp<kDSGridSet>, 6},
    {"ds_grid_add_region", F_GridRegionOp<kDSGridAdd>, 6},
    {"ds_grid_multiply_region", F_GridRegionOp<kDSGridMultiply>, 6},
    {"ds_grid_set_disk", F_GridDiskOp<kDSGridSet>, 5},
    {"ds_grid_add_disk", F_GridDiskOp<kDSGridAdd>, 5},
    {"ds_grid_multiply_disk", F_GridDiskOp<kDSGridMultiply>, 5},
    {"ds_grid_set_grid_region", F_GridGridRegionOp<kDSGridSet>, 8},
    {"ds_grid_add_grid_region", F_GridGridRegionOp<kDSGridAdd>, 8},
    {"ds_grid_multiply_grid_region", F_GridGridRegionOp<kDSGridMultiply>, 8},
    {"ds_grid_get", GridGetChecked, 3},
    {"ds_grid_get_sum", F_GridGetSum, 5},
    {"ds_grid_get_max", F_GridGetMax, 5},
    {"ds_grid_get_min", F_GridGetMin, 5},
    {"ds_grid_get_mean", F_GridGetMean, 5},
    {"ds_grid_get_disk_sum", F_GridGetDiskSum, 4},
    {"ds_grid_get_disk_max", F_GridGetDiskMax, 4},
    {"ds_grid_get_disk_min", F_GridGetDiskMin, 4},
    {"ds_grid_get_disk_mean", F_GridGetDiskMean, 4},
    {"ds_grid_value_exists", F_GridValueExists, 6},
    {"ds_grid_value_x", F_GridValueX, 6},
    {"ds_grid_value_y", F_GridValueY, 6},
    {"ds_grid_value_disk_exists", F_GridValueDiskExists, 5},
    {"ds_grid_value_disk_x", F_GridValueDiskX, 5},
    {"ds_grid_value_disk_y", F_GridValueDiskY, 5},
    {"ds_grid_shuffle", F_GridShuffle, 1},
    {"ds_grid_write", F_GridWrite, 1},
    {"ds_grid_read", F_GridRead, 2},
    {"ds_grid_sort", F_GridSort, 3},
};

}  // namespace

// ---- The cell built-ins in both forms ------------------------------------------------------

void GridGetChecked(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // The final true selects the checked read; the handle is resolved inside DS_GridRead, so no
    // Resolve is needed here.
    DS_GridRead(result, GetArgInt32(args, 0), GetArgInt32(args, 1), GetArgInt32(args, 2), true);
}

// Drops the success flag that ds_grid_set_pre relies on, and asks for no old value, so the result
// is never written.
void GridSetChecked(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    WriteCell(args, true);
}

// Release mode: no error and no message, but nothing outside a grid is read or written.
void GridGetUnchecked(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    DS_GridRead(result, GetArgInt32(args, 0), GetArgInt32(args, 1), GetArgInt32(args, 2), false);
}

// Shares WriteCell with the checked form, so both read grid, x, y and value from the same
// positions and differ only in the flag.
void GridSetUnchecked(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    WriteCell(args, false);
}

// The span views a constant array with static lifetime, so callers may keep it.
std::span<const BuiltinRow> GridRows()
{
    return kGridRows;
}

}  // namespace runner::dsfn
