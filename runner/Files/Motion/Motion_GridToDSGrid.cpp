// The copy of a motion-planning grid into a ds_grid of the same size.
#include "Files/Code/RuntimeError.h"
#include "Files/Motion/Motion_Grid.h"
#include "Files/Support/Support_DS_Handles.h"

namespace runner
{

// Looks up both grids, then compares their sizes, and only then writes, so a refused copy leaves
// the ds_grid as it was.
void MotionGrid_ToDSGrid(int32_t grid, int32_t dsGrid)
{
    // Taken before the table lookup and held until return, so the table and the destination stay
    // guarded through the last store.
    DsMutexGuard lock;
    const CGrid* source = MotionGrid_Get(grid);
    int32_t count = 0;
    CDS_Grid** grids = DS_GetGridTable(&count);
    // The range test comes first because it protects the index; an empty slot gives null as well.
    CDS_Grid* destination = dsGrid >= 0 && dsGrid < count ? grids[dsGrid] : nullptr;
    if (source == nullptr || destination == nullptr)
    {
        ReportRuntimeError("Invalid source or destination grid");
        return;
    }
    if (destination->width != source->HorizontalCells() ||
        destination->height != source->VerticalCells())
    {
        ReportRuntimeError("Error, grid sizes do not match (mp_grid_to_ds_grid) ");
        return;
    }
    for (int32_t h = 0; h < source->HorizontalCells(); ++h)
    {
        for (int32_t v = 0; v < source->VerticalCells(); ++v)
        {
            RValue cell{};
            cell.real = source->GetCell(h, v);
            destination->StoreCell(destination->Cell(h, v), &cell);
        }
    }
}

}  // namespace runner
