/*
 * Draws paths through the vertex batch and checks single pixels of the frame read back. The colour
 * comes from the global draw state, which outlives a test, so each test puts the defaults back
 * last.
 */
#include "Files/Graphics/DrawState.h"
#include "Files/Path/CPath.h"
#include "GraphicsTestSupport.h"

namespace gfxtest::path_draw_test
{
namespace
{

TEST_F(GraphicsTest, PathDrawsAsAStripInTheDrawColourToItsEnd)
{
    CPath path;
    path.SetClosed(false);
    // Half coordinates lie on pixel centres: y 8.5 is the middle of row 8.
    path.AddPoint(2.5f, 8.5f, 100);
    path.AddPoint(14.5f, 8.5f, 100);
    Graphics_DrawSetColour(0x0000FF);
    Graphics_DrawSetAlpha(1.0f);

    path.Draw(0, 0, true);
    VertexBatch_Flush();
    std::vector<uint32_t> pixels = frame();
    EXPECT_EQ(at(pixels, 3, 8), kRed);
    EXPECT_EQ(at(pixels, 13, 8), kRed);  // the last sample is the end point
    EXPECT_EQ(at(pixels, 8, 4), kBlack);

    // Relative drawing puts the path's start at the given position.
    GR_D3D_Clear(kBlack, 1.0f, 0, kClearColour | kClearDepthStencil | kClearAll);
    // The start moves from (2.5, 8.5) to (2.5, 3.5), five rows up, so row 3 is drawn and row 8
    // stays cleared.
    path.Draw(2.5f, 3.5f, false);
    VertexBatch_Flush();
    pixels = frame();
    EXPECT_EQ(at(pixels, 5, 3), kRed);
    EXPECT_EQ(at(pixels, 5, 8), kBlack);
    g_drawState = DrawState();
}

TEST_F(GraphicsTest, PathShorterThanTwoUnitsDrawsNothing)
{
    CPath path;
    path.SetClosed(false);
    // The path is one unit long; white would show against the black clear.
    path.AddPoint(4.5f, 4.5f, 100);
    path.AddPoint(5.5f, 4.5f, 100);
    Graphics_DrawSetColour(0xFFFFFF);
    path.Draw(0, 0, true);
    VertexBatch_Flush();
    const std::vector<uint32_t> pixels = frame();
    EXPECT_EQ(at(pixels, 4, 4), kBlack);
    EXPECT_EQ(at(pixels, 5, 4), kBlack);
    g_drawState = DrawState();
}

}  // namespace
}  // namespace gfxtest::path_draw_test
