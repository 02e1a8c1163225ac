// The gpu_* state built-ins as a game meets them: a wadgen data file started by the real program
// entry, whose compiled Step handler changes blending and the colour write mask between draws
// and reads the picture back before the game ends itself.
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/GameFunctionTable.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Graphics_API/WinMetro/RenderStateCache.h"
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

namespace gpu_state_game_test
{

using namespace runner;
using runner::test::Real;

namespace
{

NameIdSlot g_clear{"draw_clear", 0};
NameIdSlot g_setColour{"draw_set_colour", 0};
NameIdSlot g_rectangle{"draw_rectangle", 0};
NameIdSlot g_blendMode{"gpu_set_blendmode", 0};
NameIdSlot g_writeMask{"gpu_set_colourwriteenable", 0};
NameIdSlot g_push{"gpu_push_state", 0};
NameIdSlot g_pop{"gpu_pop_state", 0};
NameIdSlot* g_builtinSlots[] = {&g_clear,     &g_setColour, &g_rectangle, &g_blendMode,
                                &g_writeMask, &g_push,      &g_pop,       nullptr};

std::vector<uint32_t> g_pixels;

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
    Call(g_clear, self, {0x000000});
    // Columns 0..3: red, then green added on top (yellow).
    Call(g_setColour, self, {0x0000FF});
    Call(g_rectangle, self, {0, 0, 3, 7, 0});
    Call(g_push, self, {});
    Call(g_blendMode, self, {1});
    Call(g_setColour, self, {0x00FF00});
    Call(g_rectangle, self, {0, 0, 3, 7, 0});
    // Columns 4..7: white drawn with red masked off (cyan), still additive.
    Call(g_writeMask, self, {0, 1, 1, 1});
    Call(g_setColour, self, {0xFFFFFF});
    Call(g_rectangle, self, {4, 0, 7, 7, 0});
    // After the pop: normal blending and every channel again; green over the yellow columns'
    // lower half replaces them.
    Call(g_pop, self, {});
    Call(g_setColour, self, {0x00FF00});
    Call(g_rectangle, self, {0, 4, 3, 7, 0});
    g_pixels = GR_D3D_ReadBackBufferRegion(0, 0, 8, 8);
    g_pendingRoom = kPendingRoomGameEnd;
}

NameIdSlot g_rowSlots[1] = {{"kfl_gpu_Step", 100000}};
GameFunctionRow g_rows[1] = {{"kfl_gpu_Step", AsGameFunction(OnStep), &g_rowSlots[0]}};

void FillTable(GameFunctionTable& table)
{
    table.codeCount = 1;
    table.rows = g_rows;
    table.builtinNameSlots = g_builtinSlots;
}

}  // namespace

TEST(GpuStateGame, BlendModeAndColourMaskShowInTheBackBuffer)
{
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    g_pixels.clear();

    const wadgen::Bytes bytes = runtest::OneObjectGame("gpu", g_rows, {{kEventStep, 0, 0}});
    ASSERT_FALSE(bytes.empty());
    std::string printed;
    EXPECT_EQ(runtest::RunGameFile(bytes, "gpu.win", &FillTable, &printed), 0) << printed;

    ASSERT_EQ(g_pixels.size(), 64u) << printed;
    auto at = [](int x, int y) { return g_pixels[static_cast<size_t>(y) * 8 + x]; };
    const uint32_t yellow = 0xFF00FFFF, cyan = 0xFFFFFF00, green = 0xFF00FF00;
    const struct
    {
        int x, y;
        uint32_t colour;
    } probes[] = {{0, 0, yellow}, {3, 3, yellow}, {4, 0, cyan},
                  {7, 7, cyan},   {0, 4, green},  {3, 7, green}};
    for (const auto& p : probes)
    {
        EXPECT_EQ(at(p.x, p.y), p.colour) << "pixel " << p.x << "," << p.y;
    }
    // The pop left the stack empty and the defaults desired.
    EXPECT_EQ(GetRenderStateCache().StackDepth(), 0);
}

}  // namespace gpu_state_game_test
