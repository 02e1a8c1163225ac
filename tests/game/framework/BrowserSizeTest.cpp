// browser_width and browser_height through the runner's own start-up: the size the window's back
// buffer draws at, from the first frame, and the new size once a window resize has been applied.
#include "game/GameFixture.h"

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

}  // namespace browser_size_test
