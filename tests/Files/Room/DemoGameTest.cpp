// The demo game that scripts/run starts: written by wadgen's "demo" recipe, run by the real
// program entry as `runner -game FILE`, its bytecode moving the balls frame after frame, and
// ended by SIGINT with exit code 0.
#include "../../Entry/TempFolder.h"
#include "Entry/RunnerMain.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Files/Room/RoomStart.h"
#include "Files/Run/EventPasses.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "wadgen/Recipes.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>
#include <vector>

namespace demo_game_test
{

using namespace runner;

namespace
{

int g_ticks = 0;
std::vector<uint32_t> g_early;
std::vector<uint32_t> g_late;

void Reset()
{
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_eventPassHooks = EventPassHooks{};
    g_pendingRoom = -1;
}

uint32_t Red(uint32_t p)
{
    return p & 0xFF;
}
uint32_t Green(uint32_t p)
{
    return p >> 8 & 0xFF;
}
uint32_t Blue(uint32_t p)
{
    return p >> 16 & 0xFF;
}

}  // namespace

TEST(DemoGame, BallsBounceThroughTwoViewsUntilSigintEndsTheRunWithZero)
{
    Reset();
    g_ticks = 0;
    g_early.clear();
    g_late.clear();
    const wadgen::Recipe* recipe = wadgen::findRecipe("demo");
    ASSERT_NE(recipe, nullptr);
    const wadgen::Built built = recipe->build();
    ASSERT_TRUE(built.ok()) << built.error;
    entrytest::TempFolder folder;
    const std::string path = (folder.path() / "demo.win").string();
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(built.bytes.data()),
                  static_cast<std::streamsize>(built.bytes.size()));
    }
    // Before each step the back buffer still holds the last frame: it is read twice, and then
    // the process is sent SIGINT as a terminal would.
    g_frameTickHooks.audioTick = [] {
        ++g_ticks;
        if (g_ticks == 5)
        {
            g_early = GR_D3D_ReadBackBufferRegion(0, 0, 640, 480);
        }
        if (g_ticks == 45)
        {
            g_late = GR_D3D_ReadBackBufferRegion(0, 0, 640, 480);
            std::raise(SIGINT);
        }
        if (g_ticks > 400)
        {
            g_pendingRoom = -100;  // a safety net should the signal be lost
        }
    };
    std::string program = "runner", option = "-game";
    char* argv[] = {program.data(), option.data(), const_cast<char*>(path.c_str())};
    testing::internal::CaptureStdout();
    const int code = RunnerMain(3, argv);
    const std::string printed = testing::internal::GetCapturedStdout();
    Reset();

    EXPECT_EQ(code, 0) << printed;
    EXPECT_LT(g_ticks, 100) << "the signal ended the run";
    ASSERT_EQ(g_early.size(), 640u * 480u);
    ASSERT_EQ(g_late.size(), 640u * 480u);
    auto at = [](const std::vector<uint32_t>& p, int x, int y) {
        return p[static_cast<size_t>(y * 640 + x)];
    };
    // The main view fills the window with the room at twice its size: mostly the blue backdrop
    // behind the balls (and walls when it is near an edge).
    int backdrop = 0;
    for (int y = 120; y < 480; y += 4)
    {
        for (int x = 0; x < 640; x += 4)
        {
            const uint32_t p = at(g_late, x, y);
            backdrop += Blue(p) > Red(p) + 30 ? 1 : 0;
        }
    }
    EXPECT_GT(backdrop, 5000);
    // The overview in the top-right corner shows the whole room at a quarter of its size: the
    // left wall's bricks at its left edge.
    const uint32_t brick = at(g_late, 481, 60);
    EXPECT_EQ(Red(brick), 170u) << std::hex << brick;
    EXPECT_EQ(Green(brick), 60u);
    // The balls moved between the two reads: the overview's pictures differ, and an orange
    // ball is somewhere in it.
    int changed = 0;
    int orange = 0;
    for (int y = 0; y < 120; ++y)
    {
        for (int x = 480; x < 640; ++x)
        {
            changed += at(g_early, x, y) != at(g_late, x, y) ? 1 : 0;
            const uint32_t p = at(g_late, x, y);
            orange += Red(p) > 200 && Green(p) > 90 && Blue(p) < 60 ? 1 : 0;
        }
    }
    EXPECT_GT(changed, 0);
    EXPECT_GT(orange, 0);
    // The caption, white in the default font, over the main view's top-left corner: nothing
    // else in the demo is white.
    int white = 0;
    for (int y = 8; y < 40; ++y)
    {
        for (int x = 8; x < 320; ++x)
        {
            const uint32_t p = at(g_late, x, y);
            white += Red(p) > 200 && Green(p) > 200 && Blue(p) > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(white, 20);
}

}  // namespace demo_game_test
