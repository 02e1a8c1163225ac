// The debug overlay on a small offscreen target: the markers of a frame with a fake clock, the
// frame rate they give, the timing bar and the bitmap-font text read back from the back buffer,
// and the text layout rules (tabs, widths, centring, outline).
#include "Files/Debug/DebugOverlay.h"
#include "Files/Graphics/BuiltinImages.h"
#include "Files/Graphics_API/GraphicsTestSupport.h"
#include "Files/Graphics_API/WinMetro/FrameMarkers.h"
#include "Files/IO/IO_Main.h"
#include "Files/Image/ImageContainer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace debug_overlay_test
{

using namespace runner;

namespace
{

int64_t g_now = 0;
int64_t FakeNow()
{
    return g_now;
}

// The font image's alpha at a pixel.
uint8_t FontAlpha(const DecodedImage& font, int x, int y)
{
    return font.pixels[(static_cast<size_t>(y) * font.width + x) * 4 + 3];
}

bool Bright(uint32_t pixel)
{
    return (pixel & 0xFF) > 0xC0 && (pixel >> 8 & 0xFF) > 0xC0 && (pixel >> 16 & 0xFF) > 0xC0;
}

// The vertices the batch flushes, kept for the layout tests.
struct Flushed
{
    int type = 0;
    uint32_t format = 0;
    std::vector<std::byte> bytes;
    int count = 0;
};
std::vector<Flushed> g_flushed;
void Observe(int type, uint32_t format, const CTexture*, std::span<const std::byte> v, int count)
{
    g_flushed.push_back({type, format, std::vector<std::byte>(v.begin(), v.end()), count});
}

class DebugOverlayTest : public gfxtest::GraphicsTest
{
protected:
    void SetUp() override
    {
        // The device sets the overlay up and draws it through the wiring the start-up fills.
        DebugOverlay_FillServices();
        start(64, 32, 0);
        FrameMarkers_SetClock(&FakeNow);
        DebugOverlay_Flags() = 0;
        g_now = 1000000;
        FrameMarkers_Open();  // the frame opened by the set-up, again on the fake clock
    }
    void TearDown() override
    {
        stop();
        g_deviceOverlayHooks = DeviceOverlayHooks{};
        FrameMarkers_SetClock(nullptr);
        DebugOverlay_Flags() = 0;
        VertexBatch_SetObserver(nullptr);
    }
    // Microseconds of a bar x position at the 64-pixel base width.
    static int64_t AtX(double x) { return static_cast<int64_t>(x / 64.0 * 66666.664 + 0.5); }
};

}  // namespace

TEST_F(DebugOverlayTest, TimingBarShowsEachMarkerSpanOverTheTotal)
{
    const int64_t start = g_now;
    g_now = start + AtX(8);
    FrameMarkers_Push(0xFF00FF00, "Update");
    g_now = start + AtX(20);
    FrameMarkers_Pop();
    g_now = start + AtX(33);  // the frame ends half-way along the bar
    DebugOverlay_Flags() = kDebugOverlayTimingBar;
    GR_D3D_EndScene();

    EXPECT_NEAR(DebugOverlay_GetFpsReal(), 1e6 / static_cast<double>(AtX(33)), 0.01);
    const auto pixels = frame();
    const uint32_t total = 0xFF000080;
    // Rows 15 to 19 lie below the frame-rate text and inside the bar (10 to 20).
    for (int y = 15; y < 20; ++y)
    {
        SCOPED_TRACE(y);
        EXPECT_EQ(at(pixels, 3, y), total);
        EXPECT_EQ(at(pixels, 10, y), gfxtest::kGreen);
        EXPECT_EQ(at(pixels, 18, y), gfxtest::kGreen);
        EXPECT_EQ(at(pixels, 22, y), total);
        EXPECT_EQ(at(pixels, 30, y), total);
        EXPECT_EQ(at(pixels, 40, y), gfxtest::kBlack) << "past the end of the frame";
        EXPECT_EQ(at(pixels, 60, y), gfxtest::kBlack);
    }
    EXPECT_EQ(at(pixels, 40, 21), gfxtest::kBlack) << "below the bar";
    // The quarter ticks: white lines at 16, 32 and 48 from row 8 down.
    for (int x : {32, 48})
    {
        SCOPED_TRACE(x);
        EXPECT_TRUE(at(pixels, x, 18) == gfxtest::kWhite ||
                    at(pixels, x - 1, 18) == gfxtest::kWhite);
        EXPECT_NE(at(pixels, x - 4, 18), gfxtest::kWhite);
    }
}

TEST_F(DebugOverlayTest, MarkersPastTheLimitAreIgnoredAndAFrameWithoutPushesStillMeasures)
{
    const int64_t start = g_now;
    // 1023 more markers fill the frame; the next push is dropped, but its pop closes the
    // innermost open one.
    for (int i = 1; i < kFrameMaxMarkers; ++i)
    {
        FrameMarkers_Push(0xFF00FF00, "m");
        FrameMarkers_Pop();
    }
    FrameMarkers_Push(0xFF0000FF, "inner");  // dropped
    g_now = start + 500;
    FrameMarkers_Pop();  // closes "Total"
    g_now = start + 2000;
    DebugOverlay_Draw();
    EXPECT_FLOAT_EQ(DebugOverlay_GetFpsReal(), 2000.0f) << "Total was closed at 500 us";

    // A frame with no pushes but "Total": the draw itself opens and measures it.
    g_now = 5000000;
    FrameMarkers_Open();
    g_now += 20000;
    const int64_t drawn = DebugOverlay_DrawnFrames();
    DebugOverlay_Draw();
    EXPECT_FLOAT_EQ(DebugOverlay_GetFpsReal(), 50.0f);
    EXPECT_EQ(DebugOverlay_DrawnFrames(), drawn + 1);
}

TEST_F(DebugOverlayTest, TextIsTheFontImageGlyphsInTheTextColour)
{
    ASSERT_TRUE(BuiltinImages_Init(BuiltinImages_DefaultTable()).ok());
    const auto font = ImageContainer_Decode(*BuiltinImages_GetImage(kBuiltinImageFont));
    ASSERT_TRUE(font.ok());
    // The device's start-up ran before the image table was filled: make the font texture now,
    // as the runner's start-up does with its table in place.
    DebugOverlay_Init();

    DebugOverlay_Begin2D();
    const int width = DebugOverlay_Print(3.0f, 4.0f, 0xFFFFFFFF, "A0a");
    DebugOverlay_End2D();
    VertexBatch_Flush();
    EXPECT_EQ(width, 11 + 11 + 9);
    const auto pixels = frame();

    struct Glyph
    {
        int pen, gx, gy, gw, gh;
    };
    const Glyph glyphs[] = {{3, 14, 32, 11, 13}, {14, 0, 17, 11, 13}, {25, 11, 65, 9, 14}};
    int ink = 0;
    for (const Glyph& g : glyphs)
    {
        for (int dy = 0; dy < g.gh; ++dy)
        {
            for (int dx = 0; dx < g.gw; ++dx)
            {
                const bool inked = FontAlpha(*font, g.gx + dx, g.gy + dy) == 255;
                ink += inked;
                ASSERT_EQ(Bright(at(pixels, g.pen + dx, 4 + dy)), inked)
                    << "glyph at " << g.pen << ", pixel " << dx << "," << dy;
            }
        }
    }
    EXPECT_GT(ink, 40);
    EXPECT_EQ(at(pixels, 40, 10), gfxtest::kBlack) << "nothing past the text";
}

TEST_F(DebugOverlayTest, TextLayoutTabsWidthsCentringAndOutline)
{
    // Text width is the sum of the advances; a tab moves the pen to the next multiple of 64 and
    // a pen already on one stays.
    EXPECT_EQ(DebugOverlay_TextWidth("A0a", -1), 31);
    EXPECT_EQ(DebugOverlay_TextWidth("A0a", 2), 22);
    EXPECT_EQ(DebugOverlay_LineHeight(), 15);

    VertexBatch_Flush();
    VertexBatch_SetObserver(&Observe);
    g_flushed.clear();
    const struct
    {
        float x;
        const char* text;
        int width;
    } cases[] = {
        {0.0f, "A\tB", 64 + 11},  // 'A' then the tab to 64, then 'B'
        {0.0f, "\tB", 11},        // a pen at 0 is on a multiple of 64 already: it stays
        {5.7f, "A", 11 - 1},      // the pen starts at int(x); the width counts from x itself
        {0.0f, "A B", 11 + 7 + 11},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DebugOverlay_DrawText(c.x, 0.0f, 1.0f, 1.0f, 0xFFFFFFFF, c.text, 100), c.width);
    }
    // Centred: x = (width + 1 - text width) / 2; outlined: four outline copies, then the text,
    // and the width plus 2.
    EXPECT_EQ(DebugOverlay_PrintCentred(0.0f, 63.0f, 0xFFFFFFFF, "%s", "A"), 10);  // from 26.5
    EXPECT_EQ(DebugOverlay_PrintOutlined(10.0f, 10.0f, 0xFF000000, 0xFFFFFFFF, "%d", 0), 13);
    VertexBatch_Flush();
    VertexBatch_SetObserver(nullptr);

    std::vector<Vertex24> quads;
    for (const Flushed& f : g_flushed)
    {
        if (f.format != kVertexFormat24)
        {
            continue;
        }
        const size_t n = f.bytes.size() / sizeof(Vertex24);
        const auto* v = reinterpret_cast<const Vertex24*>(f.bytes.data());
        quads.insert(quads.end(), v, v + n);
    }
    // Two glyphs per tab case, one for "A" at 5.7, two for "A B" (the space emits nothing), one
    // centred, five outlined: 12 quads of 6 vertices.
    ASSERT_EQ(quads.size(), 12u * 6u);
    auto firstX = [&](int quad) { return quads[static_cast<size_t>(quad) * 6].x; };
    EXPECT_FLOAT_EQ(firstX(1), 64.0f);  // "A\tB": 'B' at the tab stop
    EXPECT_FLOAT_EQ(firstX(2), 0.0f);   // "\tB"
    EXPECT_FLOAT_EQ(firstX(3), 5.0f);   // int(5.7)
    EXPECT_FLOAT_EQ(firstX(5), 18.0f);  // 'B' of "A B" after the space's advance
    EXPECT_FLOAT_EQ(firstX(6), 26.0f);  // centred in 63: (63 + 1 - 11) / 2 = 26.5 -> 26
    const float outline[] = {9.0f, 11.0f, 9.0f, 11.0f, 10.0f};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_FLOAT_EQ(firstX(7 + i), outline[i]) << i;
        EXPECT_EQ(quads[static_cast<size_t>(7 + i) * 6].colour, i < 4 ? 0xFF000000u : 0xFFFFFFFFu);
    }
    // Glyph quads carry their cell's texture coordinates and depth 0.7.
    const Vertex24& a = quads[0];
    EXPECT_FLOAT_EQ(a.u, 14.0f / 256.0f);
    EXPECT_FLOAT_EQ(a.v, 32.0f / 128.0f);
    EXPECT_FLOAT_EQ(a.z, 0.7f);
}

namespace
{

// One release of mouse button 1 of device 0 at (x, y), as the draw of a frame sees it.
void TapAt(int x, int y)
{
    MouseDeviceState& mouse = g_mouseStateTables.game[0];
    g_mouseStateTables.mouseX = mouse.x = x;
    g_mouseStateTables.mouseY = mouse.y = y;
    mouse.released[0] = 1;
    DebugOverlay_Draw();
    mouse.released[0] = 0;
}

// The centre of a grid cell of the 64 x 32 target.
void TapCell(const DebugOverlayTap& t)
{
    TapAt(t.column * 64 / 10 + 3, t.row * 32 / 10 + 1);
}

}  // namespace

TEST_F(DebugOverlayTest, TapSequencesShowThePanelThenTheMenuAndCloseHidesBoth)
{
    const MouseStateTables saved = g_mouseStateTables;
    // A wrong tap part-way starts the sequence over; a tap beyond the grid changes nothing.
    TapCell(kDebugOverlayPanelSequence[0]);
    TapCell(kDebugOverlayPanelSequence[1]);
    TapAt(200, 200);
    for (int i = 2; i < kDebugOverlayPanelTaps - 1; ++i)
    {
        TapCell(kDebugOverlayPanelSequence[i]);
    }
    EXPECT_EQ(DebugOverlay_Flags(), 0);
    TapCell(kDebugOverlayPanelSequence[kDebugOverlayPanelTaps - 1]);
    EXPECT_EQ(DebugOverlay_Flags(), kDebugOverlayPanel) << "seven taps show the panel";

    for (int i = 0; i < kDebugOverlayMenuTaps; ++i)
    {
        EXPECT_EQ(DebugOverlay_Flags() & kDebugOverlayMenu, 0) << i;
        TapCell(kDebugOverlayMenuSequence[i]);
    }
    EXPECT_EQ(DebugOverlay_Flags(), kDebugOverlayPanel | kDebugOverlayMenu);

    TapAt(20, 15);  // "FPS"
    EXPECT_EQ(DebugOverlay_Flags(),
              kDebugOverlayPanel | kDebugOverlayMenu | kDebugOverlayTimingBar);
    TapAt(20, 31);  // "AUDIO"
    EXPECT_TRUE(DebugOverlay_Flags() & kDebugOverlayAudio);
    TapAt(20, 15);
    EXPECT_FALSE(DebugOverlay_Flags() & kDebugOverlayTimingBar);
    TapAt(64 - 40, 88);  // "CLOSE"
    EXPECT_EQ(DebugOverlay_Flags(), kDebugOverlayAudio) << "the panel and menu are gone";
    g_mouseStateTables = saved;
}

}  // namespace debug_overlay_test
