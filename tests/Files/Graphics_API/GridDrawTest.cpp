/*
 * Draws a colour-filled rectangle and a motion grid into the fixture's offscreen frame, flushes
 * the vertex batch and checks the pixels read back.
 */
#include "Files/Graphics/DrawShapes.h"
#include "Files/Graphics/DrawState.h"
#include "Files/Motion/Motion_Grid.h"
#include "GraphicsTestSupport.h"

namespace gfxtest::grid_draw_test
{
namespace
{

constexpr uint32_t kDarkGreen = 0xFF008000;

TEST_F(GraphicsTest, RectangleColourFillsFromTheFirstCornerToTheOffsetSecond)
{
    // (2, 3) to (5, 6) covers pixels 2..5 by 3..6: the second corner takes the primitive offset.
    Graphics_DrawRectangleColour(2, 3, 5, 6, 0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF, 0);
    VertexBatch_Flush();
    expectRect(frame(), 2, 3, 6, 7, kRed, kBlack);
}

TEST_F(GraphicsTest, GridDrawsBlockedCellsRedAndFreeCellsGreen)
{
    auto grid = MotionGrid_Create(0, 0, 2, 1, 8, 8);
    ASSERT_TRUE(grid.ok());
    // Of the two 8 x 8 cells, (1, 0) spans x 8..15 and y 0..7, so (12, 3) probes it and (3, 3) its
    // free neighbour; (3, 12) lies below the single row.
    MotionGrid_AddCell(*grid, 1, 0);
    MotionGrid_Draw(*grid);
    VertexBatch_Flush();
    const std::vector<uint32_t> pixels = frame();
    EXPECT_EQ(at(pixels, 3, 3), kDarkGreen);
    EXPECT_EQ(at(pixels, 12, 3), kRed);
    EXPECT_EQ(at(pixels, 3, 12), kBlack);
    MotionGrid_FreeAll();
}

}  // namespace
}  // namespace gfxtest::grid_draw_test
