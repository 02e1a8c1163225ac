// The window, display and clipboard built-ins on the offscreen window of the graphics start-up.
#include "Files/Code/RValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Files/Function/Function_Graphics.h"
#include "Files/Function/Function_Misc.h"
#include "Files/Graphics_API/WinMetro/WindowOperations.h"
#include "GraphicsTestSupport.h"
#include "Support/BuiltinCall.h"

#include <string>

namespace gfxtest::window_builtins_test
{
namespace
{

using runner::test::Real;

// Calls the window, display and clipboard built-ins by name and compares their results with the
// offscreen window and the state behind them. SetUp registers the built-ins on top of the graphics
// start-up; the fixture's tests then go through call, or through number and text, which unwrap the
// result. Size and reset requests live on in global state as a pending size and a countdown, so
// TearDown puts both back. The letterbox test needs no fixture, since its inputs are all
// arguments.
class WindowBuiltins : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        FreeBuiltinFunctions();
        InitGraphicFunctions();
        // The clipboard and the native handles are registered with the miscellaneous group.
        InitMiscFunctions();
        g_errorSuppressed = false;
        g_errorPending = false;
    }
    void TearDown() override
    {
        FreeBuiltinFunctions();
        GR_Window_InitCursor(true);
        GR_D3D_SetDisplayResetCountdown(0);
        GR_D3D_SetPendingClientSize(-1, -1);
        GraphicsTest::TearDown();
    }

    // String arguments stay the caller's to free. An error fails the test without stopping it, so
    // the result still comes back.
    RValue call(const char* name, std::vector<RValue> args = {})
    {
        std::string error;
        RValue result = test::CallBuiltin(name, std::move(args), &error);
        EXPECT_EQ(error, "") << name;
        return result;
    }
    double number(const char* name, std::vector<RValue> args = {})
    {
        const RValue v = call(name, std::move(args));
        // No value expected in these tests equals -12345, so a result of another kind cannot pass
        // for the right number.
        return GetValueKind(&v) == kKindReal ? v.real : -12345;
    }
    std::string text(const char* name)
    {
        RValue v = call(name);
        // The text is copied out before FreeValue gives up the value that holds it.
        std::string out = GetValueKind(&v) == kKindString ? GetValueString(&v) : "<not a string>";
        FreeValue(&v);
        return out;
    }
};

TEST_F(WindowBuiltins, CaptionAndPositionReadBack)
{
    RValue caption{};
    MakeStringValue(&caption, "Caf\xC3\xA9");
    call("window_set_caption", {caption});
    FreeValue(&caption);
    EXPECT_EQ(text("window_get_caption"), "Caf\xC3\xA9");
    EXPECT_EQ(window_->title(), "Caf\xC3\xA9");

    EXPECT_EQ(number("window_get_width"), 16);
    EXPECT_EQ(number("window_get_height"), 16);
    call("window_set_position", {Real(40), Real(30)});
    EXPECT_EQ(number("window_get_x"), 40);
    EXPECT_EQ(number("window_get_y"), 30);
    EXPECT_EQ(number("display_get_orientation"), 0);
    EXPECT_GT(number("display_get_width"), 0);
}

TEST_F(WindowBuiltins, SizeRequestsStartTheCountdownOnlyForANewSize)
{
    call("window_set_size", {Real(16), Real(16)});
    EXPECT_EQ(GR_D3D_GetDisplayResetCountdown(), 0);  // already that size
    int w = 0, h = 0;
    // The request for the same size still leaves a pending size to read, although no countdown
    // runs.
    ASSERT_TRUE(GR_D3D_GetPendingClientSize(w, h));
    call("window_set_size", {Real(0), Real(30)});  // ignored
    call("window_set_size", {Real(32), Real(24)});
    EXPECT_EQ(GR_D3D_GetDisplayResetCountdown(), 10);
    ASSERT_TRUE(GR_D3D_GetPendingClientSize(w, h));
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 24);
    // The pending size reaches the window when it is applied.
    GR_Window_ApplyPendingSize();
    EXPECT_EQ(number("window_get_width"), 32);
    EXPECT_EQ(number("window_get_height"), 24);
}

TEST_F(WindowBuiltins, ColourCursorAndDisplayResetKeepWhatTheyAreGiven)
{
    // The top byte is dropped, so 0xAB123456 reads back as 0x123456.
    call("window_set_colour", {Real(0xAB123456)});
    EXPECT_EQ(number("window_get_color"), 0x123456);
    for (int constant : {-20, -3, 0})
    {
        call("window_set_cursor", {Real(constant)});
        EXPECT_EQ(number("window_get_cursor"), constant);
    }
    // One argument: the vertical sync is left as it is.
    const bool vsync = GR_D3D_GetVsync();
    EXPECT_EQ(number("display_reset", {Real(0)}), 0);
    EXPECT_EQ(GR_D3D_GetVsync(), vsync);
    EXPECT_EQ(GR_D3D_GetDisplayResetCountdown(), 1);
    call("display_reset", {Real(0), test::Bool(!vsync)});
    EXPECT_EQ(GR_D3D_GetVsync(), !vsync);
    // TearDown does not restore the vertical sync, so the flipped value is undone here.
    GR_D3D_SetVsync(vsync);
}

TEST_F(WindowBuiltins, VisibleRectsGiveEightNumbersPerDisplay)
{
    // The rectangle starts 100 to the left of and above the display, so its visible part is cut to
    // 0, 0, 50, 60. Those are the first four numbers; the next four describe the display itself.
    RValue v = call("window_get_visible_rects", {Real(-100), Real(-100), Real(50), Real(60)});
    const std::vector<double> rects = test::ArrayOf(v);
    FreeValue(&v);
    ASSERT_EQ(rects.size() % 8, 0u);
    ASSERT_GE(rects.size(), 8u);
    // The offscreen driver has one display at the origin.
    EXPECT_EQ(rects[0], 0);
    EXPECT_EQ(rects[1], 0);
    EXPECT_EQ(rects[2], 50);
    EXPECT_EQ(rects[3], 60);
    EXPECT_EQ(rects[4], 0);
    EXPECT_EQ(rects[5], 0);
    EXPECT_GT(rects[6], 50);
}

TEST_F(WindowBuiltins, ClipboardRoundTrip)
{
    RValue hello{};
    MakeStringValue(&hello, "hello clipboard");
    call("clipboard_set_text", {hello});
    FreeValue(&hello);
    if (number("clipboard_has_text") == 0)
    {
        GTEST_SKIP() << "the video driver keeps no clipboard";
    }
    EXPECT_EQ(text("clipboard_get_text"), "hello clipboard");
}

TEST(WindowLetterbox, KeepsTheSurfaceAspectCentred)
{
    // The rects hold edges, not sizes. In 1920 by 1080 the full height gives a width of 1080 * 640
    // / 480 = 1440, and (1920 - 1440) / 2 = 240 stays free on each side, so the picture runs from
    // 240 to 1680. In 640 by 960 the width is the limit: the picture is 480 high with 240 above
    // and below.
    const struct
    {
        int w, h, sw, sh;
        bool letterbox;
        WindowRect rect;
    } cases[] = {
        {1920, 1080, 640, 480, true, {240, 0, 1680, 1080}},
        {640, 960, 640, 480, true, {0, 240, 640, 720}},
        {1920, 1080, 640, 480, false, {0, 0, 1920, 1080}},
        {800, 600, 400, 300, true, {0, 0, 800, 600}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.w << 'x' << c.h << ' ' << c.letterbox);
        const WindowRect r = GR_Window_LetterboxRect(c.w, c.h, c.sw, c.sh, c.letterbox);
        EXPECT_EQ(r.left, c.rect.left);
        EXPECT_EQ(r.top, c.rect.top);
        EXPECT_EQ(r.right, c.rect.right);
        EXPECT_EQ(r.bottom, c.rect.bottom);
    }
}

}  // namespace
}  // namespace gfxtest::window_builtins_test
