// browser_width and browser_height through the runner's own start-up: the size the window's back
// buffer draws at, from the first frame, and the new size once a window resize has been applied,
// the game's own and one the window manager makes.
#include "Files/Graphics_API/WinMetro/DisplayState.h"
#include "Files/Graphics_API/WinMetro/GraphicsContext.h"
#include "Host/Gpu/Gpu.h"
#include "Host/Window/Window.h"
#include "Platform/AppWindow.h"
#include "game/GameFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace browser_size_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

// A window size asked for in a frame's Begin Step is applied by the display reset ten frames on.
constexpr int kResizeFrame = 2;
constexpr int kResetFrame = kResizeFrame + 10;

TEST(BrowserSize, IsTheWindowsDrawingSizeFromTheStartAndAfterAResize)
{
    struct Seen
    {
        double browserWidth, browserHeight, windowWidth, windowHeight;
    };
    std::vector<Seen> seen;
    GameRun run;
    run.frames(kResetFrame + 1).noPixels();
    run.at(
        kResizeFrame, [](Frame&) { call(BuiltinFn<"window_set_size">(), 1600, 900); },
        When::BeginStep);
    run.every(
        [&](Frame&) {
            seen.push_back({global["browser_width"_v].get().real(),
                            global["browser_height"_v].get().real(),
                            call(BuiltinFn<"window_get_width">()).real(),
                            call(BuiltinFn<"window_get_height">()).real()});
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), static_cast<size_t>(kResetFrame + 1));
    for (size_t i = 0; i < seen.size(); ++i)
    {
        const int frame = static_cast<int>(i) + 1;
        SCOPED_TRACE("frame " + std::to_string(frame));
        // The window takes its new size at once; the back buffer, which the frames are drawn at,
        // with the display reset.
        const bool reset = frame >= kResetFrame;
        EXPECT_EQ(seen[i].browserWidth, reset ? 1600 : 1920);
        EXPECT_EQ(seen[i].browserHeight, reset ? 900 : 1080);
        if (reset || frame <= kResizeFrame)
        {
            EXPECT_EQ(seen[i].browserWidth, seen[i].windowWidth);
            EXPECT_EQ(seen[i].browserHeight, seen[i].windowHeight);
        }
    }
}

// A window manager resizes the window as SDL reports it: the window's size changes under the
// runner, and a size change comes out of the window's event queue at the next message pass.
void ResizeAsTheWindowManagerDoes(int width, int height)
{
    runner::host::Window* window = runner::AppWindow();
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(static_cast<SDL_Window*>(window->nativeHandle()), width, height);
}

TEST(BrowserSize, FollowsAWindowTheWindowManagerResizesAndTheFrameIsDrawnAtTheNewSize)
{
    // Another shape than the game's 16:9, so that the room, kept to its aspect, leaves bars at
    // the sides of the new frame.
    constexpr int kWidth = 1000;
    constexpr int kHeight = 500;
    constexpr uint32_t kRoomColour = 0xFF0000FF;  // red, 0xAABBGGRR
    struct Seen
    {
        int browserWidth, browserHeight, windowWidth, windowHeight;
        int swapWidth, swapHeight, deviceWidth, deviceHeight, frameWidth, frameHeight;
    };
    std::vector<Seen> seen;
    std::vector<uint32_t> lastPixels;
    wadgen::GameRoom room;
    room.name = "room_resized";
    room.backgroundColour = 0x0000FF;
    GameRun run;
    run.room(room).frames(kResetFrame + 1);
    run.at(
        kResizeFrame, [](Frame&) { ResizeAsTheWindowManagerDoes(kWidth, kHeight); },
        When::BeginStep);
    run.every(
        [&](Frame& frame) {
            const runner::host::Box device = runner::GR_GetDevice()->backBufferSize();
            seen.push_back({static_cast<int>(global["browser_width"_v].get().real()),
                            static_cast<int>(global["browser_height"_v].get().real()),
                            static_cast<int>(call(BuiltinFn<"window_get_width">()).real()),
                            static_cast<int>(call(BuiltinFn<"window_get_height">()).real()),
                            runner::GR_D3D_GetSwapChainWidth(), runner::GR_D3D_GetSwapChainHeight(),
                            device.width, device.height, runner::GR_D3D_GetFrameWidth(),
                            runner::GR_D3D_GetFrameHeight()});
            if (frame.number() == kResetFrame + 1)
            {
                // Across the new frame: the left bar, the room's left edge, middle and right
                // edge, the right bar, and the room's bottom row.
                for (const auto& [x, y] : std::vector<std::pair<int, int>>{
                         {20, 250}, {60, 250}, {500, 250}, {940, 250}, {980, 250}, {500, 499}})
                {
                    lastPixels.push_back(frame.screenPixel(x, y));
                }
            }
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), static_cast<size_t>(kResetFrame + 1));
    for (size_t i = 0; i < seen.size(); ++i)
    {
        const int frame = static_cast<int>(i) + 1;
        SCOPED_TRACE("frame " + std::to_string(frame));
        const Seen& s = seen[i];
        // The window has its new size as soon as the window manager gives it; the swap chain
        // and the frame take it with the display reset ten frames on.
        const bool resized = frame >= kResizeFrame;
        const bool reset = frame >= kResetFrame;
        EXPECT_EQ(s.windowWidth, resized ? kWidth : 1920);
        EXPECT_EQ(s.windowHeight, resized ? kHeight : 1080);
        for (const auto& [width, height] :
             {std::pair{s.browserWidth, s.browserHeight}, std::pair{s.swapWidth, s.swapHeight},
              std::pair{s.deviceWidth, s.deviceHeight}, std::pair{s.frameWidth, s.frameHeight}})
        {
            EXPECT_EQ(width, reset ? kWidth : 1920);
            EXPECT_EQ(height, reset ? kHeight : 1080);
        }
    }
    // The whole room fits the new frame: 1920 x 1080 kept to its aspect in 1000 x 500 is
    // 889 x 500, centred.
    ASSERT_EQ(lastPixels.size(), 6u);
    EXPECT_NE(lastPixels[0], kRoomColour) << std::hex << lastPixels[0];
    EXPECT_EQ(lastPixels[1], kRoomColour) << std::hex << lastPixels[1];
    EXPECT_EQ(lastPixels[2], kRoomColour) << std::hex << lastPixels[2];
    EXPECT_EQ(lastPixels[3], kRoomColour) << std::hex << lastPixels[3];
    EXPECT_NE(lastPixels[4], kRoomColour) << std::hex << lastPixels[4];
    EXPECT_EQ(lastPixels[5], kRoomColour) << std::hex << lastPixels[5];
}

TEST(BrowserSize, AFrameDraggedOverFramesIsRebuiltOnceAtItsLastSizeWhereTheWindowIs)
{
    // The window manager reports the sizes of a drag in three frames running.
    const std::vector<std::pair<int, std::pair<int, int>>> drag = {
        {2, {1400, 700}}, {3, {1200, 600}}, {4, {1000, 500}}};
    constexpr int kLastChange = 4;
    struct Seen
    {
        int browserWidth, browserHeight, windowX, windowY;
    };
    std::vector<Seen> seen;
    GameRun run;
    run.frames(kLastChange + 11).noPixels();
    for (const auto& [frame, size] : drag)
    {
        run.at(
            frame, [size](Frame&) { ResizeAsTheWindowManagerDoes(size.first, size.second); },
            When::BeginStep);
    }
    run.every(
        [&](Frame&) {
            seen.push_back({static_cast<int>(global["browser_width"_v].get().real()),
                            static_cast<int>(global["browser_height"_v].get().real()),
                            static_cast<int>(call(BuiltinFn<"window_get_x">()).real()),
                            static_cast<int>(call(BuiltinFn<"window_get_y">()).real())});
        },
        When::DrawGuiEnd);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    ASSERT_EQ(seen.size(), static_cast<size_t>(kLastChange + 11));
    for (size_t i = 0; i < seen.size(); ++i)
    {
        const int frame = static_cast<int>(i) + 1;
        SCOPED_TRACE("frame " + std::to_string(frame));
        // Each size restarts the count: none before the last is ever drawn at.
        const bool reset = frame >= kLastChange + 10;
        EXPECT_EQ(seen[i].browserWidth, reset ? 1000 : 1920);
        EXPECT_EQ(seen[i].browserHeight, reset ? 500 : 1080);
        // The window stays where the user left it (not centred anew).
        EXPECT_EQ(seen[i].windowX, seen[0].windowX);
        EXPECT_EQ(seen[i].windowY, seen[0].windowY);
    }
}

}  // namespace browser_size_test
