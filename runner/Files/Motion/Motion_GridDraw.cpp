// Drawing a motion-planning grid.
#include "Files/Graphics/DrawShapes.h"
#include "Files/Motion/Motion_Grid.h"

namespace runner
{

// Walks the grid column by column and hands each cell's room rectangle to
// Graphics_DrawRectangleColour with one colour at all four corners. An index that names no grid
// draws nothing.
void MotionGrid_Draw(int32_t grid)
{
    const CGrid* g = MotionGrid_Get(grid);
    if (g == nullptr)
    {
        return;
    }
    constexpr uint32_t kBlockedColour = 255;  // red, 0xBBGGRR
    constexpr uint32_t kFreeColour = 0x8000;  // green
    for (int32_t column = 0; column < g->HorizontalCells(); ++column)
    {
        for (int32_t row = 0; row < g->VerticalCells(); ++row)
        {
            const float x1 = static_cast<float>(g->Left() + column * g->CellWidth());
            const float y1 = static_cast<float>(g->Top() + row * g->CellHeight());
            // The far edges are the next cell's near edges, so neighbours share them: with left 0
            // and width 32, column 1 spans 32 to 64.
            const float x2 = static_cast<float>(g->Left() + (column + 1) * g->CellWidth());
            const float y2 = static_cast<float>(g->Top() + (row + 1) * g->CellHeight());
            const uint32_t colour = g->GetCell(column, row) < 0 ? kBlockedColour : kFreeColour;
            Graphics_DrawRectangleColour(x1, y1, x2, y2, colour, colour, colour, colour, 0);
        }
    }
}

}  // namespace runner
