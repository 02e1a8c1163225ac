// The vertices the 2D shapes hand to the vertex batch: primitive type, format, count, positions
// and colours of every run, read through the batch's observer without a device.
#include "Files/Code/RuntimeError.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Graphics/DrawShapes.h"
#include "Files/Graphics/DrawState.h"
#include "Files/Graphics/FreePrimitives.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace draw_shapes_test
{

using namespace runner;

namespace
{

// The part of a vertex that both formats read here have in common, so the expectations need not
// know the format.
struct Point
{
    float x, y;
    uint32_t colour;
};

// What one call of the observer delivered. Shapes that the batch merged arrive as a single run.
struct VertexRun
{
    int type;
    uint32_t format;
    std::vector<Point> points;
};

// Global because the observer is a plain function and has no object to write to. SetUp clears it
// and runs() empties it.
std::vector<VertexRun> g_runs;

// Copies the vertices out with memcpy, as a span of bytes promises no alignment for the vertex
// structs. Whatever is not kVertexFormat16 is read as Vertex24, so shapes tested here must use one
// of these two formats.
void Record(int type, uint32_t format, const CTexture*, std::span<const std::byte> bytes, int count)
{
    VertexRun run{type, format, {}};
    for (int i = 0; i < count; ++i)
    {
        if (format == kVertexFormat16)
        {
            Vertex16 v{};
            std::memcpy(&v, bytes.data() + i * sizeof v, sizeof v);
            run.points.push_back({v.x, v.y, v.colour});
        }
        else
        {
            Vertex24 v{};
            std::memcpy(&v, bytes.data() + i * sizeof v, sizeof v);
            run.points.push_back({v.x, v.y, v.colour});
        }
    }
    g_runs.push_back(run);
}

class DrawShapes : public testing::Test
{
protected:
    void SetUp() override
    {
        // Shapes read their colour, alpha and circle precision from global state, so each test
        // starts from the defaults: opaque black, as the expected 0xFF000000 of several tests
        // shows.
        g_drawState = DrawState();
        Graphics_InitCirclePrecision();
        // The staging memory grows to its largest size first, so that no request in a test
        // finds it full and shapes merge as they would in a running game.
        VertexBatch_Alloc(1, nullptr, kVertexFormat36, kVertexBatchMaxVerts);
        // Hands the whole warm-up request back so that none of it is left to draw. The observer is
        // set last, after the flush and the clear, so the warm-up cannot appear among a test's
        // runs.
        VertexBatch_Unalloc(kVertexBatchMaxVerts);
        VertexBatch_Flush();
        g_runs.clear();
        VertexBatch_SetObserver(&Record);
    }
    void TearDown() override
    {
        // The observer goes first, so nothing drawn after this test is recorded; then the state
        // that the test changed is put back.
        VertexBatch_SetObserver(nullptr);
        g_drawState = DrawState();
        Graphics_InitCirclePrecision();
    }

    // The runs of what was drawn since the last call.
    std::vector<VertexRun> runs()
    {
        // The batch holds vertices back in the hope of merging more, so without this flush the
        // last run would be missing.
        VertexBatch_Flush();
        std::vector<VertexRun> out;
        out.swap(g_runs);
        return out;
    }
};

// The size is asserted before the loop, as a shorter run would otherwise be indexed past its end.
// A failed ASSERT leaves this helper only; the calling test goes on.
void ExpectPoints(const VertexRun& run, const std::vector<Point>& expected)
{
    ASSERT_EQ(run.points.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(run.points[i].x, expected[i].x);
        EXPECT_FLOAT_EQ(run.points[i].y, expected[i].y);
        EXPECT_EQ(run.points[i].colour, expected[i].colour);
    }
}

TEST_F(DrawShapes, CirclePrecisionIsAMultipleOfFourFromFourToSixtyFour)
{
    // Pairs of requested and resulting precision. Values are rounded down to a multiple of four
    // and held to 4..64: 30 gives 28, 3 is raised to 4 and 65 is lowered to 64.
    const int cases[][2] = {{0, 4},   {3, 4},   {4, 4},     {6, 4}, {30, 28},
                            {64, 64}, {65, 64}, {1000, 64}, {-8, 4}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c[0]);
        Graphics_SetCirclePrecision(c[0]);
        EXPECT_EQ(Graphics_GetCirclePrecision(), c[1]);
        const CircleTable& t = Graphics_GetCircleTable();
        EXPECT_FLOAT_EQ(t.cosine[0], 1.0f);
        // The table has one entry more than the precision, and that entry repeats the start so
        // that a ring closes. A quarter turn falls on a whole index because the precision divides
        // by four: for 28 it is entry 7.
        EXPECT_NEAR(t.cosine[c[1]], 1.0f, 1e-6);
        EXPECT_NEAR(t.sine[c[1] / 4], 1.0f, 1e-6);
    }
}

TEST_F(DrawShapes, AlphaIsCutToAByteAndSharedWithTheColourWord)
{
    // Alpha is clamped to 0..1, multiplied by 255 and truncated, not rounded: 0.5 gives 127.5 and
    // so 127, 0.999 gives 254.7 and so 254.
    const struct
    {
        float alpha;
        int byte;
    } cases[] = {{2.0f, 255}, {-1.0f, 0}, {0.5f, 127}, {1.0f, 255}, {0.999f, 254}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.alpha);
        Graphics_DrawSetAlpha(c.alpha);
        EXPECT_EQ(g_drawState.alphaByte, c.byte);
        EXPECT_EQ(Graphics_DrawGetColour() >> 24, static_cast<uint32_t>(c.byte));
    }
    Graphics_DrawSetAlpha(0.5f);
    // The top byte of the argument, 0xAB, is dropped and the current alpha byte 0x7F takes its
    // place. Alpha is read back from that byte, so 0.5 returns as 127/255, about 0.498.
    EXPECT_EQ(Graphics_DrawSetColour(0xAB123456), 0x7F123456u);
    EXPECT_FLOAT_EQ(Graphics_DrawGetAlpha(), 127.0f / 255.0f);
}

TEST_F(DrawShapes, RectangleOffsetsOnlyTheSecondCornerBeforeSorting)
{
    Graphics_DrawSetColour(0x0000FF);
    const uint32_t w = 0xFF0000FF;
    // The second corner moves by 1, the corners are sorted, and a far edge on a whole number gains
    // 0.01. So 0..10 becomes 0..11.01, but 10..0 becomes 10..1 and then 1..10.01: the order of the
    // corners changes the result.
    Graphics_DrawRectangle(0, 0, 10, 10, 0);
    Graphics_DrawRectangle(10, 10, 0, 0, 0);
    Graphics_DrawRectangle(0.5f, 0.5f, 9.5f, 9.5f, 0);
    const std::vector<VertexRun> r = runs();
    ASSERT_EQ(r.size(), 3u);
    for (const VertexRun& run : r)
    {
        EXPECT_EQ(run.type, 6);
        EXPECT_EQ(run.format, kVertexFormat24);
    }
    ExpectPoints(r[0], {{0, 0, w}, {11.01f, 0, w}, {11.01f, 11.01f, w}, {0, 11.01f, w}, {0, 0, w}});
    ExpectPoints(r[1], {{1, 1, w}, {10.01f, 1, w}, {10.01f, 10.01f, w}, {1, 10.01f, w}, {1, 1, w}});
    // Edges that are not whole numbers are not nudged.
    ExpectPoints(
        r[2],
        {{0.5f, 0.5f, w}, {10.5f, 0.5f, w}, {10.5f, 10.5f, w}, {0.5f, 10.5f, w}, {0.5f, 0.5f, w}});
}

TEST_F(DrawShapes, OutlinedRectangleIsAStripThenItsFourCornerPoints)
{
    Graphics_DrawSetAlpha(0.5f);
    // The colours 1 to 4 belong to the top left, top right, bottom right and bottom left corners,
    // so a swapped corner shows in its colour. The strip repeats its first point to close; the
    // point run does not.
    Graphics_DrawRectangleColour(0, 0, 10, 10, 1, 2, 3, 4, 1);
    const std::vector<VertexRun> r = runs();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].type, 3);
    ExpectPoints(r[0], {{0, 0, 0x7F000001},
                        {11.01f, 0, 0x7F000002},
                        {11.01f, 11.01f, 0x7F000003},
                        {0, 11.01f, 0x7F000004},
                        {0, 0, 0x7F000001}});
    EXPECT_EQ(r[1].type, 1);
    ExpectPoints(r[1], {{0, 0, 0x7F000001},
                        {11.01f, 0, 0x7F000002},
                        {11.01f, 11.01f, 0x7F000003},
                        {0, 11.01f, 0x7F000004}});
}

TEST_F(DrawShapes, VertexCountsFollowThePrecision)
{
    // An outlined ellipse has precision + 1 points, 24 giving 25, and a filled one three for each
    // slice, 72. A round rectangle has four arcs of precision / 4 + 1 points, plus a first and a
    // closing point: 4 x 7 + 2 = 30, or 4 x 2 + 2 = 10 at precision 4.
    const struct
    {
        const char* shape;
        int precision;
        int outline;
        int type;
        uint32_t format;
        size_t count;
    } cases[] = {
        {"ellipse", 24, 1, 3, kVertexFormat16, 25},   {"ellipse", 24, 0, 4, kVertexFormat16, 72},
        {"ellipse", 4, 0, 4, kVertexFormat16, 12},    {"circle", 64, 1, 3, kVertexFormat16, 65},
        {"roundrect", 24, 0, 6, kVertexFormat24, 30}, {"roundrect", 24, 1, 3, kVertexFormat24, 30},
        {"roundrect", 4, 0, 6, kVertexFormat24, 10},  {"triangle", 24, 1, 3, kVertexFormat24, 4},
        {"triangle", 24, 0, 4, kVertexFormat24, 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.shape << ' ' << c.precision << ' ' << c.outline);
        Graphics_SetCirclePrecision(c.precision);
        const std::string shape = c.shape;
        if (shape == "ellipse")
        {
            Graphics_DrawEllipse(0, 0, 20, 10, c.outline);
        }
        else if (shape == "circle")
        {
            Graphics_DrawCircle(5, 5, 3, c.outline);
        }
        else if (shape == "roundrect")
        {
            // Radii of 100 are far too large for this rectangle. They are cut to its sides, which
            // moves the points but leaves their number alone.
            Graphics_DrawRoundRect(0, 0, 4, 4, 100, 100, c.outline);
        }
        else
        {
            Graphics_DrawTriangle(0, 0, 4, 0, 0, 4, c.outline);
        }
        const std::vector<VertexRun> r = runs();
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].type, c.type);
        EXPECT_EQ(r[0].format, c.format);
        EXPECT_EQ(r[0].points.size(), c.count);
    }
}

TEST_F(DrawShapes, EllipseRingRunsFromTheRightOfItsOffsetCentre)
{
    // With four steps the ring has points just on the axes, so the expected positions are plain
    // sums of centre and half-axis.
    Graphics_SetCirclePrecision(4);
    const uint32_t w = 0xFF000000;
    Graphics_DrawEllipse(0, 0, 20, 10, 1);
    // The centre (10, 10) is moved by 1 to (11, 11), so with radius 2 the first edge point is at x
    // 13 and the next, a quarter turn on, at y 13. Four slices of three points make the 12.
    Graphics_DrawCircleColour(10, 10, 2, 0x0000FF, 0x00FF00, 0);
    const std::vector<VertexRun> r = runs();
    ASSERT_EQ(r.size(), 2u);
    // Centre (11, 6), half-axes 10 and 5; the sine of a quarter turn in f32 is exactly 1.
    ExpectPoints(r[0], {{21, 6, w}, {11, 11, w}, {1, 6, w}, {11, 1, w}, {21, 6, w}});
    // The fill fans triangles from the centre in the centre colour to the edge colour.
    ASSERT_EQ(r[1].points.size(), 12u);
    EXPECT_FLOAT_EQ(r[1].points[0].x, 11);
    EXPECT_FLOAT_EQ(r[1].points[0].y, 11);
    EXPECT_EQ(r[1].points[0].colour, 0xFF0000FFu);
    EXPECT_FLOAT_EQ(r[1].points[1].x, 13);
    EXPECT_EQ(r[1].points[1].colour, 0xFF00FF00u);
    EXPECT_FLOAT_EQ(r[1].points[2].y, 13);
}

TEST_F(DrawShapes, RoundRectangleRingWalksTheFourCornerArcs)
{
    Graphics_SetCirclePrecision(4);
    // Corners sorted and the whole right and bottom nudged: 0..10.01 by 0..6.01, then offset.
    Graphics_DrawRoundRectColours(10, 6, 0, 0, 4, 2, 0x0000FF, 0x00FF00, 0);
    const std::vector<VertexRun> r = runs();
    ASSERT_EQ(r.size(), 1u);
    const uint32_t c = 0xFF0000FF;
    const uint32_t e = 0xFF00FF00;
    // L 1, R 11.01, T 1, B 7.01; centre (6.005, 4.005); inner half extents 5.005 - 2, 3.005 - 1.
    const float cx = 6.005f, cy = 4.005f, hx = 3.005f, hy = 2.005f;
    // After the centre, each corner gives two points at this precision, in the order bottom right,
    // bottom left, top left, top right, and the first ring point closes the walk. The radii 4 and
    // 2 are full widths, so the arcs reach 2 and 1 beyond the inner corners.
    ExpectPoints(r[0], {{cx, cy, c},
                        {cx + hx + 2, cy + hy, e},
                        {cx + hx, cy + hy + 1, e},
                        {cx - hx, cy + hy + 1, e},
                        {cx - hx - 2, cy + hy, e},
                        {cx - hx - 2, cy - hy, e},
                        {cx - hx, cy - hy - 1, e},
                        {cx + hx, cy - hy - 1, e},
                        {cx + hx + 2, cy - hy, e},
                        {cx + hx + 2, cy + hy, e}});
    // Radii larger than the sides shrink to the sides; the outline starts on the ring.
    Graphics_DrawRoundRect(0, 0, 3, 3, 50, 50, 1);
    const std::vector<VertexRun> o = runs();
    ASSERT_EQ(o.size(), 1u);
    ASSERT_EQ(o[0].points.size(), 10u);
    // An outline has no centre point; the first ring point stands twice in its place, which keeps
    // the count at ten as for the fill.
    EXPECT_FLOAT_EQ(o[0].points[0].x, o[0].points[1].x);
    EXPECT_FLOAT_EQ(o[0].points[0].y, o[0].points[1].y);
    EXPECT_FLOAT_EQ(o[0].points[1].x, 1 + 3.01f);  // centre 1 + 1.505, half-axis 1.505
}

TEST_F(DrawShapes, LinesPointsAndWideLines)
{
    Graphics_DrawSetAlpha(0.5f);
    Graphics_DrawPointColour(2, 3, 0xFF00FF);
    Graphics_DrawLineColour(0, 0, 4, 0, 0x0000FF, 0x00FF00);
    Graphics_DrawLineWidth(3, 3, 3, 3, 5);  // length 0: nothing
    Graphics_DrawLineWidthColour(0, 0, 4, 0, 2, 0x0000FF, 0x00FF00);
    const std::vector<VertexRun> r = runs();
    // Four calls but three runs, as the line of length 0 has no direction to widen across and
    // submits nothing.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].type, 1);
    EXPECT_EQ(r[1].type, 2);
    ExpectPoints(r[0], {{3, 4, 0x7FFF00FF}});
    ExpectPoints(r[1], {{1, 1, 0x7F0000FF}, {5, 1, 0x7F00FF00}});
    EXPECT_EQ(r[2].type, 6);
    EXPECT_EQ(r[2].format, kVertexFormat16);
    // The line from (0, 0) to (4, 0) moves to y 1, and half of its width of 2 goes to either side,
    // to y 2 and y 0. Both points at an end carry that end's colour.
    ExpectPoints(r[2],
                 {{1, 2, 0x7F0000FF}, {5, 2, 0x7F00FF00}, {5, 0, 0x7F00FF00}, {1, 0, 0x7F0000FF}});
}

TEST_F(DrawShapes, ArrowHeadIsNoLongerThanTheArrow)
{
    const uint32_t w = 0xFF000000;
    Graphics_DrawArrow(0, 0, 6, 0, 100);
    Graphics_DrawArrow(2, 2, 2, 2, 10);  // length 0: nothing
    const std::vector<VertexRun> r = runs();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].type, 2);
    // The shaft is moved by 1 in x and y, from 0..6 to 1..7, with its head at the second point
    // given.
    ExpectPoints(r[0], {{1, 1, w}, {7, 1, w}});
    EXPECT_EQ(r[1].type, 4);
    EXPECT_EQ(r[1].format, kVertexFormat24);
    // The head size of 100 is cut to the arrow's length, 6, so its base lies at the tail, x 1. The
    // base reaches a third of that size to each side: 1 + 2 = 3 and 1 - 2 = -1.
    ExpectPoints(r[1], {{1, 3, w}, {7, 1, w}, {1, -1, w}});
}

TEST_F(DrawShapes, ButtonIsALitHalfAShadedHalfAndAFace)
{
    Graphics_DrawSetColour(0x00FF00);
    // Just the value 1 counts as raised; 2 is expected to look like 0, with light and shade
    // swapped.
    for (int up : {1, 0, 2})
    {
        SCOPED_TRACE(up);
        Graphics_DrawButton(0, 0, 10, 10, up);
        const std::vector<VertexRun> r = runs();
        ASSERT_EQ(r.size(), 2u);  // the two triangles share one list
        ASSERT_EQ(r[0].points.size(), 6u);
        const uint32_t light = up == 1 ? 0xFFFFFFFF : 0xFF808080;
        const uint32_t dark = up == 1 ? 0xFF808080 : 0xFFFFFFFF;
        EXPECT_EQ(r[0].points[0].colour, light);
        EXPECT_EQ(r[0].points[3].colour, dark);
        // The face takes the draw colour, while the light and shaded halves keep their fixed white
        // and grey. It is inset by 2 on all sides: 10 - 2 = 8, then 1 for the second corner and
        // 0.01 for the whole number make 9.01.
        ExpectPoints(r[1], {{2, 2, 0xFF00FF00},
                            {9.01f, 2, 0xFF00FF00},
                            {9.01f, 9.01f, 0xFF00FF00},
                            {2, 9.01f, 0xFF00FF00},
                            {2, 2, 0xFF00FF00}});
    }
}

TEST_F(DrawShapes, HealthBarClampsItsAmountAndMergesItsColours)
{
    const uint32_t back = 0x202020, red = 0x0000FF, green = 0x00FF00, mid = 0x008080;
    // Below 50 the colour runs from red to mid, above it from mid to green: at 25 the red byte is
    // halfway from 255 to 128, 191.5, which becomes 0xC0. The bar's length follows the amount, so
    // 50 of width 10 ends at 5 + 1.01 = 6.01, and 150 is held to 100. An unlisted direction such
    // as 7 acts as 0. At amount 0 without a background nothing is drawn, not even the requested
    // border.
    const struct
    {
        float amount;
        int direction;
        bool back, border;
        std::vector<std::vector<Point>> rects;  // the first point of each run, in order
    } cases[] = {
        {0, 0, true, true, {{{0, 0, 0xFF202020}}, {{0, 0, 0xFF000000}}}},
        {0, 0, false, true, {}},
        {50, 0, false, false, {{{0, 0, 0xFF008080}, {6.01f, 0, 0xFF008080}}}},
        {150, 0, false, false, {{{0, 0, 0xFF00FF00}, {11.01f, 0, 0xFF00FF00}}}},
        {50, 7, false, false, {{{0, 0, 0xFF008080}, {6.01f, 0, 0xFF008080}}}},
        {50, 1, false, false, {{{5, 0, 0xFF008080}, {11.01f, 0, 0xFF008080}}}},
        {25, 2, false, false, {{{0, 0, 0xFF0040C0}, {11.01f, 0, 0xFF0040C0}}}},
        {75, 0, false, true, {{{0, 0, 0xFF00C040}}, {{0, 0, 0xFF000000}}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.amount << ' ' << c.direction << ' ' << c.back << ' ' << c.border);
        Graphics_DrawHealthbar(0, 0, 10, 4, c.amount, back, red, mid, green, c.direction, c.back,
                               c.border);
        std::vector<VertexRun> r = runs();
        // Outlines come as a strip and a point run; keep the strips and fills.
        std::erase_if(r, [](const VertexRun& run) { return run.type == 1; });
        // Asserted first because the loop indexes the expected list by run; it also proves the
        // case where no run is expected.
        ASSERT_EQ(r.size(), c.rects.size());
        for (size_t i = 0; i < r.size(); ++i)
        {
            for (size_t k = 0; k < c.rects[i].size(); ++k)
            {
                EXPECT_FLOAT_EQ(r[i].points[k].x, c.rects[i][k].x);
                EXPECT_EQ(r[i].points[k].colour, c.rects[i][k].colour);
            }
        }
    }
    // Direction 2 grows down from the top, 3 up from the bottom.
    Graphics_DrawHealthbar(0, 0, 10, 4, 50, back, red, mid, green, 2, false, false);
    Graphics_DrawHealthbar(0, 0, 10, 4, 50, back, red, mid, green, 3, false, false);
    const std::vector<VertexRun> r = runs();
    ASSERT_EQ(r.size(), 2u);
    // Half of the height 4 is 2. Growing down, the bar spans 0 to 2 and its lower right corner is
    // at 2 + 1.01 = 3.01; growing up, it starts at 4 - 2 = 2.
    EXPECT_FLOAT_EQ(r[0].points[2].y, 3.01f);
    EXPECT_FLOAT_EQ(r[1].points[0].y, 2);
}

TEST_F(DrawShapes, CornerColoursCarryCornerIdsInTheLowBitsOfRedAndBlue)
{
    // The parentheses around the array keep the commas in its template arguments and braces from
    // splitting the macro's arguments.
    EXPECT_EQ(Graphics_GetCornerColours(0x123456, 0.5f),
              (std::array<uint32_t, 4>{0x7F123456, 0x7F123456, 0x7F123456, 0x7F123456}));
    GR_SetCornerIdFlag(true);
    // Bit 0 takes the low bit of the corner's index and bit 16 the high bit, replacing what the
    // colour had there. 0x123457 therefore gives ...56 for corner 0 and ...57 for corner 1, and
    // corners 2 and 3 turn 0x12 into 0x13. The alpha of 2.0 is clamped to 255.
    EXPECT_EQ(Graphics_GetCornerColours(0x123457, 2.0f),
              (std::array<uint32_t, 4>{0xFF123456, 0xFF123457, 0xFF133456, 0xFF133457}));
    EXPECT_EQ(Graphics_GetCornerColours(0xFFFFFF, 1.0f),
              (std::array<uint32_t, 4>{0xFFFEFFFE, 0xFFFEFFFF, 0xFFFFFFFE, 0xFFFFFFFF}));
    // The white cache follows the alpha.
    EXPECT_EQ(Graphics_GetCornerColours(0xFFFFFF, 0.5f)[3], 0x7FFFFFFFu);
    GR_SetCornerIdFlag(false);
    // The same white is asked for again with the ids off and other alphas, so a result kept from
    // an earlier call would show up here.
    EXPECT_EQ(Graphics_GetCornerColours(0xFFFFFF, 0.5f)[0], 0x7FFFFFFFu);
    EXPECT_EQ(Graphics_GetCornerColours(0xFFFFFF, -3.0f)[0], 0x00FFFFFFu);
    EXPECT_EQ(Graphics_GetCornerColours(0xFFFFFF, 1.0f)[0], 0xFFFFFFFFu);
}

TEST_F(DrawShapes, FreePrimitivesSubmitEveryStoredVertexOnce)
{
    Graphics_DrawSetColour(0x00FF00);
    GR_SetDrawDepth(5);
    // A list with too few vertices for its type draws nothing, as do the types 0 and 7. Four
    // vertices of type 4 are all submitted, although the last completes no triangle. A list holds
    // 1001 vertices, so of 1002 the last is dropped.
    const struct
    {
        int type;
        int vertices;
        size_t submitted;  // 0: nothing drawn
    } cases[] = {{4, 3, 3}, {4, 2, 0}, {4, 4, 4}, {1, 1, 1}, {2, 1, 0},      {3, 2, 2},
                 {5, 2, 0}, {6, 3, 3}, {7, 6, 0}, {0, 6, 0}, {1, 1002, 1001}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.type << ' ' << c.vertices);
        Graphics_PrimitiveBegin(c.type, -1);
        for (int i = 0; i < c.vertices; ++i)
        {
            // The x is the vertex's index, so the last x submitted tells which vertices were kept:
            // 1000 for the full list.
            Graphics_PrimitiveVertex(static_cast<float>(i), 2);
        }
        Graphics_PrimitiveEnd();
        const std::vector<VertexRun> r = runs();
        if (c.submitted == 0)
        {
            EXPECT_TRUE(r.empty());
            continue;
        }
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].type, c.type);
        EXPECT_EQ(r[0].format, kVertexFormat24);
        ASSERT_EQ(r[0].points.size(), c.submitted);
        // Positions as given, without the primitive offset, in the draw colour.
        EXPECT_FLOAT_EQ(r[0].points.back().x, static_cast<float>(c.submitted - 1));
        EXPECT_FLOAT_EQ(r[0].points[0].y, 2);
        EXPECT_EQ(r[0].points[0].colour, 0xFF00FF00u);
    }
    GR_SetDrawDepth(0);
}

TEST_F(DrawShapes, FreePrimitiveListOutlivesItsEnd)
{
    Graphics_PrimitiveBegin(1, -1);
    Graphics_PrimitiveVertexColour(1, 1, 0x0000FF, 0.5f);
    Graphics_PrimitiveEnd();
    // Ending a primitive submits its vertices but does not empty the list, so this vertex joins
    // the first without a new begin and the second end submits both. Alpha belongs to the vertex
    // here: 0.5 gives 0x7F and 2.0 is clamped to 0xFF.
    Graphics_PrimitiveVertexColour(2, 2, 0xFF0000, 2.0f);
    Graphics_PrimitiveEnd();
    const std::vector<VertexRun> r = runs();
    // Both ends go to one point list: one vertex, then both.
    ASSERT_EQ(r.size(), 1u);
    ExpectPoints(r[0], {{1, 1, 0x7F0000FF}, {1, 1, 0x7F0000FF}, {2, 2, 0xFFFF0000}});
}

TEST_F(DrawShapes, FreePrimitiveRefusesAnUnknownTexture)
{
    // Resets the global error flags, so that what an earlier error left in them cannot affect the
    // one expected here.
    g_errorSuppressed = false;
    g_errorPending = false;
    const std::string error = test::ErrorOf([] { Graphics_PrimitiveBegin(4, 100); });
    EXPECT_NE(error.find("Illegal texture supplied."), std::string::npos) << error;
    // The list stays begun and draws without a texture.
    Graphics_PrimitiveVertex(0, 0);
    Graphics_PrimitiveVertex(1, 0);
    Graphics_PrimitiveVertex(0, 1);
    Graphics_PrimitiveEnd();
    // One run from the three vertices shows that the type was already set when the texture was
    // refused.
    EXPECT_EQ(runs().size(), 1u);
}

}  // namespace

}  // namespace draw_shapes_test
