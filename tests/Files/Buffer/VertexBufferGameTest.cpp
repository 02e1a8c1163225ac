// Script vertex buffers as a game meets them: a wadgen data file started by the real program
// entry, whose compiled Step handler builds a custom vertex format (colour before position),
// fills three buffers, freezes one, submits all three and reads the picture back.
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/GameFunctionTable.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Support/BoundGame.h"
#include "Support/RunGameFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vertex_buffer_game_test
{

using namespace runner;
using runner::test::Real;

namespace
{

NameIdSlot g_clear{"draw_clear", 0};
NameIdSlot g_formatBegin{"vertex_format_begin", 0};
NameIdSlot g_addColour{"vertex_format_add_colour", 0};
NameIdSlot g_addPosition{"vertex_format_add_position", 0};
NameIdSlot g_formatEnd{"vertex_format_end", 0};
NameIdSlot g_create{"vertex_create_buffer", 0};
NameIdSlot g_begin{"vertex_begin", 0};
NameIdSlot g_colour{"vertex_colour", 0};
NameIdSlot g_position{"vertex_position", 0};
NameIdSlot g_end{"vertex_end", 0};
NameIdSlot g_freeze{"vertex_freeze", 0};
NameIdSlot g_submit{"vertex_submit", 0};
NameIdSlot g_flush{"draw_flush", 0};
NameIdSlot* g_builtinSlots[] = {
    &g_clear,  &g_formatBegin, &g_addColour, &g_addPosition, &g_formatEnd, &g_create, &g_begin,
    &g_colour, &g_position,    &g_end,       &g_freeze,      &g_submit,    &g_flush,  nullptr};

// The 16 by 16 picture read back in the Step handler, kept for the test to probe after the game
// has ended.
std::vector<uint32_t> g_pixels;
// Starts at 1 because freezing answers 0 on success; a handler that never ran then fails the
// check.
double g_frozen = 1;

// Takes numbers only and gives 0 for a result that is not a real, which suits the built-ins called
// here for their effect.
double Call(const NameIdSlot& slot, VKObjectBase* self, std::vector<double> numbers)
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

struct Corner
{
    double x, y;
};

// A closed buffer of the corners in one colour, colour written before position as the format
// declares.
double Buffer(VKObjectBase* self, double format, uint32_t colour, std::vector<Corner> corners)
{
    // The id stays valid after vertex_end, so the caller can freeze or submit the buffer; nothing
    // here deletes it.
    const double vb = Call(g_create, self, {});
    Call(g_begin, self, {vb, format});
    for (const Corner& c : corners)
    {
        Call(g_colour, self, {vb, double(colour), 1});
        Call(g_position, self, {vb, c.x, c.y});
    }
    Call(g_end, self, {vb});
    return vb;
}

void OnStep(VKObjectBase* self, VKObjectBase*)
{
    // Black everywhere first, so the corner that no buffer covers has a known colour.
    Call(g_clear, self, {0x000000});
    Call(g_formatBegin, self, {});
    Call(g_addColour, self, {});
    Call(g_addPosition, self, {});
    const double format = Call(g_formatEnd, self, {});
    // Red: a triangle list covering x 0..8, y 0..8.
    const double list =
        Buffer(self, format, 0x0000FF, {{0, 0}, {8, 0}, {0, 8}, {8, 0}, {8, 8}, {0, 8}});
    // Green: a frozen triangle strip covering x 8..16, y 0..8.
    const double strip = Buffer(self, format, 0x00FF00, {{8, 0}, {16, 0}, {8, 8}, {16, 8}});
    // Freezing comes after vertex_end, which Buffer has already called; an open buffer would be
    // refused.
    g_frozen = Call(g_freeze, self, {strip});
    // Blue: a fan covering x 0..8, y 8..16.
    const double fan = Buffer(self, format, 0xFF0000, {{0, 8}, {8, 8}, {8, 16}, {0, 16}});
    // The second number is the primitive type, 4 for a list, 5 for a strip and 6 for a fan; -1
    // draws without a texture.
    Call(g_submit, self, {list, 4, -1});
    Call(g_submit, self, {strip, 5, -1});
    Call(g_submit, self, {fan, 6, -1});
    // Submitted vertices may still wait in the batch, so they are flushed before the pixels are
    // read.
    Call(g_flush, self, {});
    g_pixels = GR_D3D_ReadBackBufferRegion(0, 0, 16, 16);
    g_pendingRoom = kPendingRoomGameEnd;
}

NameIdSlot g_rowSlots[1] = {{"kfl_mesh_Step", 100000}};
GameFunctionRow g_rows[1] = {{"kfl_mesh_Step", AsGameFunction(OnStep), &g_rowSlots[0]}};

// One handler, so the code count is 1, in step with g_rows.
void FillTable(GameFunctionTable& table)
{
    table.codeCount = 1;
    table.rows = g_rows;
    table.builtinNameSlots = g_builtinSlots;
}

}  // namespace

TEST(VertexBufferGame, CustomFormatBuffersDrawAsListStripAndFan)
{
    // Clears process-wide state that an earlier game in the same process may have left.
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    g_pixels.clear();

    const wadgen::Bytes bytes = runtest::OneObjectGame("mesh", g_rows, {{kEventStep, 0, 0}});
    ASSERT_FALSE(bytes.empty());
    std::string printed;
    EXPECT_EQ(runtest::RunGameFile(bytes, "mesh.win", &FillTable, &printed), 0) << printed;

    EXPECT_EQ(g_frozen, 0.0) << printed;
    // Stops the test on a short read, since the probes below index all 256 pixels without a check.
    ASSERT_EQ(g_pixels.size(), 256u) << printed;
    // Pixels are stored row by row, 16 to a row: x 3, y 12 is element 195.
    auto at = [](int x, int y) { return g_pixels[static_cast<size_t>(y) * 16 + x]; };
    // Red is in the lowest byte, as in the script colours above, with full alpha in the top byte.
    const uint32_t red = 0xFF0000FF, green = 0xFF00FF00, blue = 0xFFFF0000, black = 0xFF000000;
    // Pixels 1,6 and 12,3 have their centres on the diagonal shared by two triangles: 1.5 + 6.5 =
    // 8, and 4.5 + 3.5 = 8 counted from x 8. A gap along that edge would show there. Pixels 8,0
    // and 0,8 check the borders between the shapes, and 8,8 the quarter left black.
    const struct
    {
        int x, y;
        uint32_t colour;
    } probes[] = {{0, 0, red},    {7, 7, red},    {1, 6, red},    {8, 0, green},
                  {15, 7, green}, {12, 3, green}, {0, 8, blue},   {7, 15, blue},
                  {3, 12, blue},  {8, 8, black},  {15, 15, black}};
    for (const auto& p : probes)
    {
        EXPECT_EQ(at(p.x, p.y), p.colour) << "pixel " << p.x << "," << p.y;
    }
}

}  // namespace vertex_buffer_game_test
