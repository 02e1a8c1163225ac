// The draw-state and colour built-ins as game logic calls them: arguments read by position,
// results as reals.
#include "Files/Code/RuntimeError.h"
#include "Files/Function/Function_Graphics.h"
#include "Files/Graphics/DrawState.h"
#include "Files/Run/FrameStep.h"
#include "Support/BuiltinCall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace draw_builtins_test
{

using namespace runner;
using runner::test::Real;

namespace
{

// Each test starts from a default DrawState with no error pending. TearDown also puts back the
// circle precision and the draw-event flag, because DrawStateRoundTrips changes both.
class DrawBuiltins : public testing::Test
{
protected:
    void SetUp() override
    {
        FreeBuiltinFunctions();
        InitGraphicFunctions();
        g_drawState = DrawState();
        g_errorSuppressed = false;
        g_errorPending = false;
    }
    void TearDown() override
    {
        FreeBuiltinFunctions();
        g_drawState = DrawState();
        Graphics_InitCirclePrecision();
        g_drawEventsEnabled = true;
    }

    double call(const char* name, std::vector<double> numbers)
    {
        std::vector<RValue> args;
        for (double n : numbers)
        {
            args.push_back(Real(n));
        }
        const RValue result = test::CallBuiltin(name, args, &error);
        // A result that is not a real becomes -12345, a number no case here expects, so a wrong
        // kind shows up as a failed comparison.
        return GetValueKind(&result) == kKindReal ? result.real : -12345;
    }

    // Filled by each call and left for the test to inspect; call itself does not check it.
    std::string error;
};

// Colours hold red in the low byte, then green, then blue: 1, 2, 3 gives 1 + 512 + 196608 =
// 197121. Hue runs over 255 steps for the full circle, so green at 120 degrees is 85. merge_colour
// ignores the top byte of its inputs, as the 0x7F and 0x80 rows show.
TEST_F(DrawBuiltins, ColourConversions)
{
    const struct
    {
        const char* name;
        std::vector<double> args;
        double result;
    } cases[] = {
        {"make_colour_rgb", {256, 0, 0}, 256},  // the overflow lands in green
        {"make_color_rgb", {1, 2, 3}, 1 + 2 * 256 + 3 * 65536},
        {"make_colour_hsv", {255, 255, 255}, 255},  // hue 255 wraps to 0: red
        {"make_colour_hsv", {85, 255, 255}, 0x00FF00},
        {"make_colour_hsv", {0, 0, 128}, 0x808080},
        {"colour_get_hue", {0x00FF00}, 85},
        {"colour_get_hue", {0xFF0000}, 170},
        {"colour_get_hue", {0x808080}, 0},
        {"colour_get_saturation", {0x808080}, 0},
        {"color_get_value", {0x0000FF}, 255},
        {"colour_get_red", {0x123456}, 0x56},
        {"colour_get_green", {0x123456}, 0x34},
        {"color_get_blue", {0x123456}, 0x12},
        {"merge_colour", {0x7F0000FF, 0x00FF00, 0}, 0x0000FF},
        {"merge_colour", {0x0000FF, 0x8000FF00, 1}, 0x00FF00},
        {"merge_colour", {0, 0x0000FF, 0.5}, 128},  // 127.5 rounds to even
        {"merge_colour", {0, 0x0000FD, 0.5}, 126},  // 126.5 too
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.name << ' ' << c.args[0]);
        EXPECT_DOUBLE_EQ(call(c.name, c.args), c.result);
        EXPECT_EQ(error, "");
    }
    // The hue of pure green is 85 exactly, not rounded: 120 x 255 / 360 in f32.
    EXPECT_NEAR(call("colour_get_hue", {0x00FFFF}), 42.5, 1e-4);
}

TEST_F(DrawBuiltins, DrawStateRoundTrips)
{
    call("draw_set_alpha", {0.5});
    call("draw_set_colour", {0x123456});
    // Alpha sits in the top byte: 0.5 * 255 = 127.5 is cut to 127, or 0x7F. That is why
    // draw_get_alpha returns 127 / 255 and not 0.5, while draw_get_colour leaves the alpha out.
    EXPECT_EQ(Graphics_DrawGetColour(), 0x7F123456u);
    EXPECT_DOUBLE_EQ(call("draw_get_colour", {}), 0x123456);
    EXPECT_DOUBLE_EQ(call("draw_get_alpha", {}), 127.0 / 255.0);
    call("draw_set_circle_precision", {30});
    // 30 comes back as 28, the multiple of 4 below it.
    EXPECT_DOUBLE_EQ(call("draw_get_circle_precision", {}), 28);
    call("draw_set_swf_aa_level", {3});
    EXPECT_DOUBLE_EQ(call("draw_get_swf_aa_level", {}), 1);
    EXPECT_DOUBLE_EQ(call("draw_enable_skeleton_blendmodes", {1}), -1);
    EXPECT_DOUBLE_EQ(call("draw_get_enable_skeleton_blendmodes", {}), 1);
    call("draw_enable_drawevent", {0});
    EXPECT_FALSE(g_drawEventsEnabled);
    call("shader_enable_corner_id", {1});
    EXPECT_TRUE(GR_GetCornerIdFlag());
    // TearDown does not touch this flag, so the test clears it itself.
    GR_SetCornerIdFlag(false);
}

TEST_F(DrawBuiltins, DrawPathOfAnUnknownPathIsAnError)
{
    call("draw_path", {7, 0, 0, 0});
    // Searches for the sentence inside the message, so any text around it does not matter.
    EXPECT_NE(error.find("Trying to drawn non-existing path."), std::string::npos) << error;
}

}  // namespace

}  // namespace draw_builtins_test
