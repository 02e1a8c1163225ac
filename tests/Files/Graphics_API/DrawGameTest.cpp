// The drawing built-ins as a game meets them: a wadgen data file started by the real program
// entry, whose compiled handler calls the draw built-ins by the ids the loader bound into its
// name slots and reads the picture back before the game ends itself.
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/GameFunctionTable.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Graphics/DrawState.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Files/Script/Script_Main.h"
#include "Support/BoundGame.h"
#include "Support/RunGameFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace draw_game_test
{

using namespace runner;
using runner::test::Real;

namespace
{

// The ids here start as placeholders. The loader looks up each name and writes the real id into
// its slot, so the handler may use them only once the game is loaded.
NameIdSlot g_clear{"draw_clear", 0};
NameIdSlot g_setColour{"draw_set_colour", 0};
NameIdSlot g_rectangle{"draw_rectangle", 0};
NameIdSlot g_circle{"draw_circle", 0};
NameIdSlot g_precision{"draw_set_circle_precision", 0};
NameIdSlot g_begin{"draw_primitive_begin", 0};
NameIdSlot g_vertexColour{"draw_vertex_colour", 0};
NameIdSlot g_end{"draw_primitive_end", 0};
NameIdSlot g_flush{"draw_flush", 0};
// The null entry marks the end of the list, so a new slot must go before it.
NameIdSlot* g_builtinSlots[] = {&g_clear, &g_setColour,    &g_rectangle, &g_circle, &g_precision,
                                &g_begin, &g_vertexColour, &g_end,       &g_flush,  nullptr};

// The handler has no way to return anything to the test, so it leaves the picture and its step
// count in these globals.
std::vector<uint32_t> g_pixels;
int g_steps = 0;

// Calls a built-in as compiled code does, through the id in its slot, with every argument passed
// as a real. The result is freed even though nobody reads it.
void Call(const NameIdSlot& slot, VKObjectBase* self, std::vector<double> numbers)
{
    std::vector<RValue> args;
    for (double n : numbers)
    {
        args.push_back(Real(n));
    }
    RValue result = runtest::CallBound(slot, self, args);
    FreeValue(&result);
}

void OnStep(VKObjectBase* self, VKObjectBase*)
{
    ++g_steps;
    Call(g_clear, self, {0x000000});
    // Colours given to the built-ins have red in the low byte, and so do the pixels read back:
    // 0x0000FF comes back as 0xFF0000FF once alpha is added.
    Call(g_setColour, self, {0x0000FF});
    Call(g_rectangle, self, {1, 1, 4, 4, 0});  // red, pixels 1..4
    Call(g_precision, self, {64});
    Call(g_setColour, self, {0x00FF00});
    Call(g_circle, self, {9.5, 3.5, 2, 0});  // green disc about (11, 5)
    // A blue triangle of the free primitives at the given positions (no offset).
    Call(g_begin, self, {4});
    Call(g_vertexColour, self, {0, 8, 0xFF0000, 1});
    Call(g_vertexColour, self, {8, 8, 0xFF0000, 1});
    Call(g_vertexColour, self, {0, 16, 0xFF0000, 1});
    Call(g_end, self, {});
    // Shapes wait in a batch, so they are flushed before the read or the picture could lack them.
    Call(g_flush, self, {});
    g_pixels = GR_D3D_ReadBackBufferRegion(0, 0, 16, 16);
    // Ends the game after this step, which is why the test expects a step count of exactly 1.
    g_pendingRoom = kPendingRoomGameEnd;
}

NameIdSlot g_rowSlots[1] = {{"kfl_painter_Step", 100000}};
GameFunctionRow g_rows[1] = {{"kfl_painter_Step", AsGameFunction(OnStep), &g_rowSlots[0]}};

void FillTable(GameFunctionTable& table)
{
    table.codeCount = 1;
    table.rows = g_rows;
    table.builtinNameSlots = g_builtinSlots;
}

}  // namespace

TEST(DrawGame, ShapesDrawnByCompiledCodeReachTheBackBuffer)
{
    // Hooks, pending room and results are globals, so anything left by an earlier test is cleared
    // before the game runs.
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    g_pixels.clear();
    g_steps = 0;
    const DrawState saved = g_drawState;

    const wadgen::Bytes bytes = runtest::OneObjectGame("painter", g_rows, {{kEventStep, 0, 0}});
    ASSERT_FALSE(bytes.empty());
    std::string printed;
    EXPECT_EQ(runtest::RunGameFile(bytes, "painter.win", &FillTable, &printed), 0) << printed;
    g_drawState = saved;
    // The circle points are derived from the draw state, so they are made again after the saved
    // state is put back.
    Graphics_InitCirclePrecision();

    EXPECT_EQ(g_steps, 1);
    // Stops here if the handler never stored a 16 x 16 picture, since the lookups below would run
    // past the end.
    ASSERT_EQ(g_pixels.size(), 256u) << printed;
    auto at = [](int x, int y) { return g_pixels[static_cast<size_t>(y) * 16 + x]; };
    const uint32_t red = 0xFF0000FF, green = 0xFF00FF00, blue = 0xFFFF0000, black = 0xFF000000;
    const struct
    {
        // Probes sit just inside and just outside each edge. The triangle holds points where x +
        // (y - 8) < 8: pixel (5, 9) has its centre at 5.5 + 1.5 = 7 and is blue, while (8, 9) is
        // past the edge and black.
        int x, y;
        uint32_t colour;
    } probes[] = {{1, 1, red},    {4, 4, red},    {5, 4, black},  {0, 0, black}, {11, 5, green},
                  {10, 4, green}, {11, 2, black}, {14, 5, black}, {1, 9, blue},  {5, 9, blue},
                  {1, 13, blue},  {7, 15, black}, {8, 9, black}};
    for (const auto& p : probes)
    {
        EXPECT_EQ(at(p.x, p.y), p.colour) << "pixel " << p.x << "," << p.y;
    }
}

}  // namespace draw_game_test
