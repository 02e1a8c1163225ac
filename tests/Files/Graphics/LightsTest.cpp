// The eight lights through the draw_light_* built-ins: what draw_light_get reports, the range
// checks, and a light shading a lit primitive in a game started from a wadgen data file.
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/GameFunctionTable.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Graphics/Lights.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Support/BoundGame.h"
#include "Support/BuiltinCall.h"
#include "Support/RunGameFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace lights_test
{

using namespace runner;
using namespace runner::test;

namespace
{

// The lights, the ambient colour and the lighting switch outlive a single test, so the fixture
// resets them at the end. Tests reach the built-ins by name through Call, which depends on the
// rows SetUp registers.
class Lights : public testing::Test
{
protected:
    void SetUp() override
    {
        // Emptying the table first means that a name can resolve to nothing but the light rows
        // registered next.
        FreeBuiltinFunctions();
        RegisterBuiltinRows(LightFunctionRows());
        g_errorSuppressed = false;
        g_errorPending = false;
    }
    void TearDown() override
    {
        // The reset itself goes through the built-ins, so it has to finish before the table is
        // freed.
        for (int i = 0; i < 8; ++i)
        {
            Call("draw_light_enable", {double(i), 0});
        }
        Call("draw_light_define_ambient", {double(0xFFFFFFFFu)});
        Call("draw_set_lighting", {0});
        FreeBuiltinFunctions();
    }

    // Passes the numbers as reals and leaves the error text in the error member. The result
    // belongs to the caller, who has to hand an array, such as the one from draw_light_get, to
    // FreeValue.
    RValue Call(const char* name, std::vector<double> numbers)
    {
        std::vector<RValue> args;
        for (double n : numbers)
        {
            args.push_back(Real(n));
        }
        return CallBuiltin(name, std::move(args), &error);
    }

    std::string error;
};

}  // namespace

// Kept first: in a run of the whole suite no ambient colour is defined before it.
TEST_F(Lights, DrawLightGetReportsWhatWasDefined)
{
    EXPECT_EQ(Call("draw_light_get_ambient", {}).real, 4294967295.0);
    EXPECT_EQ(Call("draw_get_lighting", {}).real, 0.0);

    // A directional light keeps its negated unit direction, and stays disabled until enabled.
    Call("draw_light_define_direction", {0, 0, 0, 2, 0x00FF00});
    // The elements are the enable factor, the kind (0 directional, 1 point), x, y, z, the range
    // and the colour. Direction (0, 0, 2) is scaled to (0, 0, 1) and negated to (0, 0, -1). A
    // directional light reports 1 as its range, and 0x00FF00 comes back with 0xFF in the top byte.
    RValue got = Call("draw_light_get", {0});
    EXPECT_EQ(ArrayOf(got), (std::vector<double>{0, 0, 0, 0, -1, 1, 0xFF00FF00u}));
    FreeValue(&got);

    Call("draw_light_define_point", {3, 10, 20, 30, 100, 0x0000FF});
    Call("draw_light_enable", {3, 1});
    got = Call("draw_light_get", {3});
    EXPECT_EQ(ArrayOf(got), (std::vector<double>{1, 1, 10, 20, 30, 100, 0xFF0000FFu}));
    FreeValue(&got);

    // Redefining a light as directional keeps its enable factor and drops its position.
    Call("draw_light_define_direction", {3, 3, 0, 4, 0x7F7F7F});
    got = Call("draw_light_get", {3});
    const std::vector<double> values = ArrayOf(got);
    // The numbers are already copied out, so the array is freed before ASSERT_EQ, which leaves the
    // test on failure and would skip a later FreeValue.
    FreeValue(&got);
    ASSERT_EQ(values.size(), 7u);
    EXPECT_EQ(values[0], 1.0);
    EXPECT_EQ(values[1], 0.0);
    // (3, 0, 4) has length 5, so the stored direction is (-0.6, 0, -0.8).
    EXPECT_FLOAT_EQ(values[2], -0.6f);
    EXPECT_FLOAT_EQ(values[4], -0.8f);
    EXPECT_EQ(values[5], 1.0);
    EXPECT_EQ(values[6], double(0xFF7F7F7Fu));

    // The ambient colour keeps the top byte it was given: 0x80 is read back here and reaches the
    // uniforms below as 0x80 / 255.
    Call("draw_light_define_ambient", {double(0x80102030u)});
    EXPECT_EQ(Call("draw_light_get_ambient", {}).real, double(0x80102030u));
    Call("draw_set_lighting", {1});
    EXPECT_EQ(Call("draw_get_lighting", {}).real, 1.0);
    EXPECT_EQ(error, "");

    // A disabled light uploads no colour but keeps it.
    Call("draw_light_enable", {3, 0});
    // The uniform arrays hold four floats per light, so light 3 starts at element 3 * 4 = 12.
    const LightUniformValues u = Lights_GetUniformValues();
    EXPECT_EQ(u.colour[12], 0.0f);
    EXPECT_FLOAT_EQ(u.direction[12], -0.6f);
    EXPECT_EQ(u.ambient[3], 0x80 / 255.0f);
    got = Call("draw_light_get", {3});
    EXPECT_EQ(ArrayOf(got)[6], double(0xFF7F7F7Fu));
    FreeValue(&got);
}

TEST_F(Lights, IndexesOutsideZeroToSevenAreRefused)
{
    // The define and enable built-ins share this text, while draw_light_get words its own and also
    // checks the argument count.
    const std::string range = "Light index out of range - must be between 0 and 7 (inclusive)";
    const struct
    {
        const char* name;
        std::vector<double> args;
        std::string error;
    } cases[] = {
        {"draw_light_enable", {8, 1}, range},
        {"draw_light_define_point", {-1, 0, 0, 0, 10, 0}, range},
        {"draw_light_define_direction", {9, 0, 0, 1, 0}, range},
        {"draw_light_get", {8}, "draw_light_get() - light index out of range"},
        {"draw_light_get", {-1}, "draw_light_get() - light index out of range"},
        {"draw_light_get",
         {0, 0},
         "draw_light_get() - wrong number of arguments - should take light index"},
        {"draw_light_enable", {7, 1}, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        RValue result = Call(c.name, c.args);
        // The last case uses the highest valid index and expects an empty text, so it also needs
        // the message of the refused call before it to be gone.
        EXPECT_EQ(error, c.error);
        FreeValue(&result);
    }
}

namespace
{

NameIdSlot g_clear{"draw_clear", 0};
NameIdSlot g_formatBegin{"vertex_format_begin", 0};
NameIdSlot g_addPosition3d{"vertex_format_add_position_3d", 0};
NameIdSlot g_addNormal{"vertex_format_add_normal", 0};
NameIdSlot g_addColour{"vertex_format_add_colour", 0};
NameIdSlot g_addTexcoord{"vertex_format_add_texcoord", 0};
NameIdSlot g_formatEnd{"vertex_format_end", 0};
NameIdSlot g_create{"vertex_create_buffer", 0};
NameIdSlot g_begin{"vertex_begin", 0};
NameIdSlot g_position3d{"vertex_position_3d", 0};
NameIdSlot g_normal{"vertex_normal", 0};
NameIdSlot g_colour{"vertex_colour", 0};
NameIdSlot g_texcoord{"vertex_texcoord", 0};
NameIdSlot g_end{"vertex_end", 0};
NameIdSlot g_submit{"vertex_submit", 0};
NameIdSlot g_ambient{"draw_light_define_ambient", 0};
NameIdSlot g_direction{"draw_light_define_direction", 0};
NameIdSlot g_enable{"draw_light_enable", 0};
NameIdSlot g_lighting{"draw_set_lighting", 0};
NameIdSlot g_flush{"draw_flush", 0};
// FillTable hands this list over without a length; the null pointer marks its end. A slot that
// OnStep calls through belongs in it.
NameIdSlot* g_builtinSlots[] = {
    &g_clear,     &g_formatBegin, &g_addPosition3d, &g_addNormal,  &g_addColour, &g_addTexcoord,
    &g_formatEnd, &g_create,      &g_begin,         &g_position3d, &g_normal,    &g_colour,
    &g_texcoord,  &g_end,         &g_submit,        &g_ambient,    &g_direction, &g_enable,
    &g_lighting,  &g_flush,       nullptr};

// Carries the pixels from the Step handler, whose signature is fixed, to the test body that checks
// them.
std::vector<uint32_t> g_pixels;

// Calls a built-in the way game code does, through its bound slot. The number is read before the
// value is freed, and a result that is not a real gives 0.
double CallSlot(const NameIdSlot& slot, VKObjectBase* self, std::vector<double> numbers)
{
    std::vector<RValue> args;
    for (double n : numbers)
    {
        args.push_back(Real(n));
    }
    RValue result = runtest::CallBound(slot, self, args);
    const double real = GetValueKind(&result) == kKindReal ? result.real : 0;
    FreeValue(&result);
    return real;
}

// Two white quads side by side: the left one faces the light (normal towards the viewer, the
// light shining away from it), the right one faces away.
void OnStep(VKObjectBase* self, VKObjectBase*)
{
    CallSlot(g_clear, self, {0x000000});
    // The order of these elements is the order in which the loop below must supply the data of a
    // vertex: position, normal, colour, texture coordinate.
    CallSlot(g_formatBegin, self, {});
    CallSlot(g_addPosition3d, self, {});
    CallSlot(g_addNormal, self, {});
    CallSlot(g_addColour, self, {});
    CallSlot(g_addTexcoord, self, {});
    const double format = CallSlot(g_formatEnd, self, {});
    const double vb = CallSlot(g_create, self, {});
    CallSlot(g_begin, self, {vb, format});
    const double quads[2][2] = {{0, -1}, {8, 1}};  // left x, normal z
    for (const auto& q : quads)
    {
        // Two triangles cover an 8 x 8 square, split along the diagonal from (8, 0) to (0, 8).
        // Adding the left x puts the second square at 8 to 16.
        const double corners[6][2] = {{0, 0}, {8, 0}, {0, 8}, {8, 0}, {8, 8}, {0, 8}};
        for (const auto& c : corners)
        {
            CallSlot(g_position3d, self, {vb, q[0] + c[0], c[1], 0});
            CallSlot(g_normal, self, {vb, 0, 0, q[1]});
            CallSlot(g_colour, self, {vb, 0xFFFFFF, 1});
            CallSlot(g_texcoord, self, {vb, 0, 0});
        }
    }
    CallSlot(g_end, self, {vb});
    CallSlot(g_ambient, self, {0x000000});
    // The light shines along +z and is stored as (0, 0, -1). Against normal z -1 the dot product
    // is 1, full red; against normal z 1 it is -1, which adds no light.
    CallSlot(g_direction, self, {0, 0, 0, 1, 0x0000FF});
    CallSlot(g_enable, self, {0, 1});
    CallSlot(g_lighting, self, {1});
    CallSlot(g_submit, self, {vb, 4, -1});
    // The flush comes before lighting is switched off and before the read-back, so that the quads
    // are drawn with the light on and are in the buffer when it is read.
    CallSlot(g_flush, self, {});
    // No fixture cleans up after this game, so the handler itself restores the lighting switch,
    // the enable factor and the white ambient.
    CallSlot(g_lighting, self, {0});
    CallSlot(g_enable, self, {0, 0});
    CallSlot(g_ambient, self, {double(0xFFFFFFFFu)});
    g_pixels = GR_D3D_ReadBackBufferRegion(0, 0, 16, 8);
    // One frame is enough: ending the game here lets RunGameFile return.
    g_pendingRoom = kPendingRoomGameEnd;
}

NameIdSlot g_rowSlots[1] = {{"kfl_lamp_Step", 100000}};
GameFunctionRow g_rows[1] = {{"kfl_lamp_Step", AsGameFunction(OnStep), &g_rowSlots[0]}};

void FillTable(GameFunctionTable& table)
{
    table.codeCount = 1;
    table.rows = g_rows;
    table.builtinNameSlots = g_builtinSlots;
}

}  // namespace

TEST(LightsGame, ADirectionalLightShadesTheFaceTurnedToIt)
{
    // Hooks and pending room are globals that an earlier game may have left set; OnStep, for one,
    // leaves kPendingRoomGameEnd behind.
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    g_pixels.clear();

    const wadgen::Bytes bytes = runtest::OneObjectGame("lamp", g_rows, {{kEventStep, 0, 0}});
    ASSERT_FALSE(bytes.empty());
    std::string printed;
    EXPECT_EQ(runtest::RunGameFile(bytes, "lamp.win", &FillTable, &printed), 0) << printed;

    // 16 * 8 = 128 pixels. An empty vector would mean that the Step handler never got as far as
    // the read-back, and the indexing below needs the full size.
    ASSERT_EQ(g_pixels.size(), 128u) << printed;
    // Red light on white: the facing quad is red, the other one gets only the black ambient.
    EXPECT_EQ(g_pixels[2 * 16 + 3], 0xFF0000FFu);
    // Pixel (x, y) is at y * 16 + x. The two samples of a quad lie on either side of its diagonal,
    // (3, 2) and (6, 5) from its left edge, so both triangles are checked.
    EXPECT_EQ(g_pixels[5 * 16 + 6], 0xFF0000FFu);
    EXPECT_EQ(g_pixels[2 * 16 + 11], 0xFF000000u);
    EXPECT_EQ(g_pixels[5 * 16 + 14], 0xFF000000u);
}

}  // namespace lights_test
