// What the 2D shapes put on a 16 x 16 back buffer, read back pixel by pixel.
#include "Files/Graphics/DrawShapes.h"
#include "Files/Graphics/DrawState.h"
#include "Files/Graphics/FreePrimitives.h"
#include "GraphicsTestSupport.h"

namespace gfxtest::draw_pixels_test
{
namespace
{

// Gives each shape test a default draw state with red as the colour, and puts the defaults back
// afterwards so that no setting leaks into other tests.
class DrawPixels : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        // The state is replaced first, because the circle points depend on it and a colour set
        // earlier would be lost.
        g_drawState = DrawState();
        Graphics_InitCirclePrecision();
        Graphics_DrawSetColour(0x0000FF);
    }
    void TearDown() override
    {
        g_drawState = DrawState();
        Graphics_InitCirclePrecision();
        GraphicsTest::TearDown();
    }

    std::vector<uint32_t> drawn()
    {
        // Shapes are batched, so they have to be sent to the device before the back buffer is
        // read.
        VertexBatch_Flush();
        return frame();
    }

    void clear() { Graphics_DrawClear(kBlack); }

    struct Probe
    {
        int x, y;
        uint32_t colour;
    };
    void expectProbes(const std::vector<uint32_t>& pixels, std::initializer_list<Probe> probes)
    {
        for (const Probe& p : probes)
        {
            EXPECT_EQ(at(pixels, p.x, p.y), p.colour) << "pixel " << p.x << "," << p.y;
        }
    }
};

TEST_F(DrawPixels, FilledRectangleCoversFromTheFirstCornerToTheOffsetSecond)
{
    // The second corner moves by one, from (5, 6) to (6, 7), and that edge is exclusive, so
    // columns 2 to 5 and rows 3 to 6 are filled.
    Graphics_DrawRectangle(2, 3, 5, 6, 0);
    expectRect(drawn(), 2, 3, 6, 7, kRed, kBlack);
    // Reversed corners: the offset lands on the smaller corner before sorting.
    clear();
    // Here (2, 3) is the corner that moves, to (3, 4), so only columns 3 and 4 and rows 4 and 5
    // are filled.
    Graphics_DrawRectangle(5, 6, 2, 3, 0);
    expectRect(drawn(), 3, 4, 5, 6, kRed, kBlack);
}

TEST_F(DrawPixels, OutlinedRectangleDrawsOnlyItsBorder)
{
    // Half coordinates put the lines on pixel centres. The far edge moves from 9.5 to 10.5, so the
    // border lies on columns and rows 2 and 10.
    Graphics_DrawRectangle(2.5f, 2.5f, 9.5f, 9.5f, 1);
    const std::vector<uint32_t> p = drawn();
    expectProbes(p, {{6, 2, kRed},
                     {2, 6, kRed},
                     {10, 6, kRed},
                     {6, 10, kRed},
                     {2, 2, kRed},
                     {10, 10, kRed},
                     {6, 6, kBlack},
                     {6, 1, kBlack},
                     {6, 3, kBlack},
                     {11, 6, kBlack}});
}

TEST_F(DrawPixels, CirclePrecisionDecidesHowRoundTheFillIs)
{
    // Centre (8, 8) after the offset, radius 6: at precision 4 a diamond, at 64 nearly a disc.
    Graphics_SetCirclePrecision(4);
    Graphics_DrawCircle(7, 7, 6, 0);
    std::vector<uint32_t> p = drawn();
    // Pixel (11, 11) has its centre 3.5 from the middle each way. The diamond holds points whose
    // two distances add up to less than 6, so 7 is outside; the disc below measures 4.95 in a
    // straight line, which is inside.
    expectProbes(p, {{8, 8, kRed},
                     {12, 8, kRed},
                     {8, 3, kRed},
                     {11, 11, kBlack},
                     {4, 4, kBlack},
                     {1, 8, kBlack}});
    clear();
    Graphics_SetCirclePrecision(64);
    Graphics_DrawCircle(7, 7, 6, 0);
    p = drawn();
    expectProbes(p, {{8, 8, kRed},
                     {12, 8, kRed},
                     {11, 11, kRed},
                     {4, 4, kRed},
                     {3, 3, kBlack},
                     {13, 13, kBlack},
                     {1, 8, kBlack}});
}

TEST_F(DrawPixels, RoundRectangleCutsItsCorners)
{
    Graphics_DrawRoundRect(0, 0, 14, 14, 10, 10, 0);
    const std::vector<uint32_t> p = drawn();
    // The shape spans 1..15.01 each way; the corner arcs have half-axes 5 about (6, 6) and so on.
    expectProbes(p, {{8, 8, kRed},
                     {8, 1, kRed},
                     {1, 8, kRed},
                     {14, 8, kRed},
                     {15, 8, kBlack},
                     {3, 3, kRed},
                     {1, 1, kBlack},
                     {15, 15, kBlack},
                     {0, 8, kBlack},
                     {8, 0, kBlack}});
}

TEST_F(DrawPixels, HealthBarFillsItsShareInTheMergedColour)
{
    const uint32_t grey = 0x404040, red = 0x0000FF, green = 0x00FF00;
    const uint32_t mid = 0x008080;  // red and green merged half and half
    const struct
    {
        float amount;
        int barEnd;  // first column past the bar
        uint32_t barColour;
    } cases[] = {{0, 0, 0}, {50, 6, 0xFF008080}, {150, 11, kGreen}};
    // The bar is 10 wide and its end moves by one: an amount of 50 gives 5 + 1 = 6, and 150 is
    // held to 100 and gives 11. At 0 there is no bar, so its colour is never compared.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.amount);
        clear();
        Graphics_DrawHealthbar(0, 0, 10, 3, c.amount, grey, red, mid, green, 0, true, false);
        const std::vector<uint32_t> p = drawn();
        for (int x = 0; x < 16; ++x)
        {
            // From left to right: the bar, then the grey back up to column 10, then the untouched
            // background.
            const uint32_t expected = x < c.barEnd ? c.barColour : x < 11 ? 0xFF404040u : kBlack;
            EXPECT_EQ(at(p, x, 2), expected) << "column " << x;
        }
        EXPECT_EQ(at(p, 3, 4), kBlack);
    }
}

TEST_F(DrawPixels, ArrowHasAShaftAndAHead)
{
    Graphics_DrawArrow(0, 7.5f, 12, 7.5f, 4);
    const std::vector<uint32_t> p = drawn();
    // The tip is at column 12 and the head widens behind it, so at column 9 the rows beside the
    // shaft are red, while at column 6 only the shaft on row 8 is.
    expectProbes(p, {{3, 8, kRed},
                     {6, 8, kRed},
                     {9, 7, kRed},
                     {9, 9, kRed},
                     {12, 8, kRed},
                     {6, 7, kBlack},
                     {6, 9, kBlack},
                     {10, 10, kBlack},
                     {9, 11, kBlack},
                     {14, 8, kBlack}});
}

TEST_F(DrawPixels, WideLineIsAQuadAlongTheLine)
{
    Graphics_DrawLineWidthColour(1, 5, 13, 5, 4, 0x00FF00, 0x00FF00);
    // Both ends move by one, to (2, 6) and (14, 6), and the width of 4 reaches 2 to each side, so
    // rows 4 to 7 are filled.
    expectRect(drawn(), 2, 4, 14, 8, kGreen, kBlack);
}

TEST_F(DrawPixels, ClearFlushesEarlierShapesFirstAndKeepsTheGivenAlpha)
{
    Graphics_DrawRectangle(0, 0, 3, 3, 0);
    Graphics_DrawClearAlpha(0x00FF00, 0.5f);
    const std::vector<uint32_t> p = frame();
    // This pixel lay under the rectangle, so it shows that the clear came after it. An alpha of
    // 0.5 is 127.5 of 255 and is cut to 0x7F.
    EXPECT_EQ(at(p, 1, 1), 0x7F00FF00u);
    EXPECT_EQ(at(p, 10, 10), 0x7F00FF00u);
}

TEST_F(DrawPixels, TexturedPrimitiveStripMapsTheTextureAcrossIt)
{
    const uint32_t texels[4] = {kRed, kRed, kGreen, kGreen};
    const int texture = GR_Texture_CreateFromPixels(4, 1, texels);
    ASSERT_GE(texture, 0);
    // White leaves the texels as they are. The first three vertices take this colour, and the last
    // passes the same white itself, so both vertex calls are covered.
    Graphics_DrawSetColour(0xFFFFFF);
    Graphics_PrimitiveBegin(5, texture);
    Graphics_PrimitiveVertexTexture(0, 0, 0, 0);
    Graphics_PrimitiveVertexTexture(16, 0, 1, 0);
    Graphics_PrimitiveVertexTexture(0, 8, 0, 1);
    Graphics_PrimitiveVertexTextureColour(16, 8, 1, 1, 0xFFFFFF, 1);
    Graphics_PrimitiveEnd();
    const std::vector<uint32_t> p = drawn();
    // Four texels over 16 pixels give 4 columns each, so the left half is red and the right half
    // green. The probes keep away from the boundary at column 8.
    expectProbes(p, {{1, 2, kRed},
                     {5, 6, kRed},
                     {11, 1, kGreen},
                     {14, 6, kGreen},
                     {3, 8, kBlack},
                     {12, 12, kBlack}});
    // Freed only after drawn() has flushed, since the waiting vertices still need the texture.
    GR_Texture_Free(texture);
}

}  // namespace
}  // namespace gfxtest::draw_pixels_test
